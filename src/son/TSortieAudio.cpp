/*
 * Plays samples on the default Qt audio output. joue checks the device and the stereo 16-bit
 * format, copies the samples into a byte array that a QBuffer exposes, and starts a QAudioSink
 * that pulls from it. When the drained sink goes idle, etatChange stops it and emits fini. arrete
 * disconnects the sink before stopping it, so stopping never leads to fini.
 */
#include "son/TSortieAudio.h"

#include "son/SyntheseSon.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

TSortieAudio::TSortieAudio(QObject* parent) : TSortieSon(parent) {}

TSortieAudio::~TSortieAudio()
{
    arrete();
}

bool TSortieAudio::joue(std::vector<std::int16_t> echantillons, int frequence, QString& raison)
{
    // Stopping any earlier sound first releases the old sink before the buffer is filled again.
    arrete();
    const QAudioDevice carte = QMediaDevices::defaultAudioOutput();
    if (carte.isNull()) {
        raison = QStringLiteral("Aucune sortie son sur cet ordinateur : les courbes ne peuvent pas être écoutées, "
                                "mais « Enregistrer le son… » en fait un fichier WAV.");
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(frequence);
    format.setChannelCount(canauxSon);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!carte.isFormatSupported(format)) {
        raison = QStringLiteral("La sortie son « %1 » ne joue pas de son stéréo à %2 Hz.")
                     .arg(carte.description())
                     .arg(frequence);
        return false;
    }
    // The samples are copied because echantillons is a by-value parameter that dies on return,
    // while the sink reads later. octets_ must outlive the sink.
    octets_ = QByteArray(reinterpret_cast<const char*>(echantillons.data()),
                         static_cast<qsizetype>(echantillons.size() * sizeof(std::int16_t)));
    tampon_.setBuffer(&octets_);
    tampon_.open(QIODevice::ReadOnly);
    sortie_ = std::make_unique<QAudioSink>(carte, format);
    connect(sortie_.get(), &QAudioSink::stateChanged, this, &TSortieAudio::etatChange);
    sortie_->start(&tampon_);
    // When start reports an error, everything is released again, and the reason names the device.
    if (sortie_->error() != QAudio::NoError) {
        arrete();
        raison = QStringLiteral("La sortie son « %1 » n'a pas pu être ouverte.").arg(carte.description());
        return false;
    }
    return true;
}

// The buffer is drained: the sink idles, which is the end of the sound.
void TSortieAudio::etatChange()
{
    // Active, suspended and stopped states are ignored; only idle, once the buffer is drained,
    // ends the sound.
    if (!sortie_ || sortie_->state() != QAudio::IdleState) return;
    sortie_->stop();
    Q_EMIT fini();
}

void TSortieAudio::suspend()
{
    if (sortie_) sortie_->suspend();
}

void TSortieAudio::reprend()
{
    if (sortie_) sortie_->resume();
}

void TSortieAudio::arrete()
{
    if (sortie_) {
        // Disconnecting first means no later state change of this sink reaches etatChange, so
        // arrete never emits fini.
        sortie_->disconnect(this);
        sortie_->stop();
        sortie_.reset();
    }
    tampon_.close();
}
