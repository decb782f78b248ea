#include "link/TRechercheInstrument.h"

#include "link/Commandes.h"
#include "link/TComPort.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QTimer>

#include <utility>

namespace {

constexpr int renvoisMax = 6;

bool erreurDePerte(QSerialPort::SerialPortError e)
{
    return e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError;
}

} // namespace

TRechercheInstrument::TRechercheInstrument(QObject* parent)
    : QObject(parent)
    , port_(new QSerialPort(this))
    , minuterie_(new QTimer(this))
{
    minuterie_->setSingleShot(true);
    connect(port_, &QSerialPort::readyRead, this, &TRechercheInstrument::recoit);
    // A port that dies under trial ends its trial at once.
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (enCours_ && port_->isOpen() && erreurDePerte(e)) minuterie_->start(0);
    });
    connect(minuterie_, &QTimer::timeout, this, &TRechercheInstrument::finEssai);
}

TRechercheInstrument::~TRechercheInstrument()
{
    port_->close();
}

void TRechercheInstrument::setDelaiParPort(int ms)
{
    delaiMs_ = ms;
}

void TRechercheInstrument::lance(std::vector<TCandidat> candidats)
{
    if (enCours_) return;
    candidats_ = std::move(candidats);
    suivant_ = 0;
    enCours_ = true;
    essaieSuivant();
}

void TRechercheInstrument::arrete()
{
    if (!enCours_) return;
    minuterie_->stop();
    port_->close();
    conclut(0, true);
}

void TRechercheInstrument::essaieSuivant()
{
    while (suivant_ < candidats_.size()) {
        const TCandidat candidat = candidats_[suivant_++];
        if (!ouvre(candidat.chemin)) continue;
        courant_ = candidat.numero;
        renvois_ = 0;
        trouve_ = false;
        Q_EMIT essai(courant_);
        envoieENQ();
        minuterie_->start(delaiMs_);
        return;
    }
    conclut(0, false);
}

// The device itself, as the channel opens it, so that the lock file of a
// program holding it is seen.
bool TRechercheInstrument::ouvre(const QString& chemin)
{
    const QString canonique = QFileInfo(chemin).canonicalFilePath();
    port_->setPortName(canonique.isEmpty() ? chemin : canonique);
    TComPort::regleLigne(*port_);
    if (!port_->open(QIODevice::ReadWrite)) return false;
    // As the channel does: some instruments answer only with DTR raised.
    port_->setDataTerminalReady(true);
    port_->setRequestToSend(true);
    port_->clear();
    return true;
}

void TRechercheInstrument::envoieENQ()
{
    port_->write(QByteArray(1, octetENQ));
    port_->flush();
}

// Never closes the port itself: it runs inside the port's own notification,
// whose notifier closing would delete. The timer's next turn does.
void TRechercheInstrument::recoit()
{
    const QByteArray octets = port_->readAll();
    if (trouve_ || !minuterie_->isActive()) return;
    if (octets.contains(octetACK)) {
        trouve_ = true;
        minuterie_->start(0);
    } else if (octets.contains(octetNAK)) {
        if (renvois_ >= renvoisMax) {
            minuterie_->start(0);
            return;
        }
        ++renvois_;
        envoieENQ();
    }
}

void TRechercheInstrument::finEssai()
{
    port_->close();
    if (trouve_)
        conclut(courant_, false);
    else
        essaieSuivant();
}

void TRechercheInstrument::conclut(int numero, bool arretee)
{
    enCours_ = false;
    candidats_.clear();
    Q_EMIT terminee(numero, arretee);
}
