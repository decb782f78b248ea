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
    // The guard, destroyed next, gives the line back.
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
    bilan_ = {};
    enCours_ = true;
    essaieSuivant();
}

void TRechercheInstrument::arrete()
{
    if (!enCours_) return;
    minuterie_->stop();
    fermeEssai();
    conclut(0, true);
}

void TRechercheInstrument::essaieSuivant()
{
    while (suivant_ < candidats_.size()) {
        const TCandidat candidat = candidats_[suivant_++];
        const TOuverture ouverture = ouvre(candidat);
        if (ouverture == TOuverture::eOccupe) bilan_.occupes.push_back(candidat.numero);
        if (ouverture != TOuverture::eOuvert) continue;
        bilan_.essayes.push_back(candidat.numero);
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
// program holding it is seen and ours names it. The guard opens it first, to
// read the settings before the probe changes them, and lets it go last.
TRechercheInstrument::TOuverture TRechercheInstrument::ouvre(const TCandidat& candidat)
{
    const QString canonique = QFileInfo(candidat.chemin).canonicalFilePath();
    const QString peripherique = canonique.isEmpty() ? candidat.chemin : canonique;
    if (occupation_.detenteur(peripherique).indice != TOccupationPort::TIndice::eLibre)
        return TOuverture::eOccupe;
    switch (garde_.prend(peripherique)) {
    case TGardeLigne::TPrise::ePrise:
        break;
    case TGardeLigne::TPrise::eOccupee:
        return TOuverture::eOccupe;
    case TGardeLigne::TPrise::eImpossible:
        return TOuverture::eEchec;
    }
    port_->setPortName(peripherique);
    TComPort::regleLigne(*port_);
    if (!port_->open(QIODevice::ReadWrite)) {
        // Another program's lock file, or its exclusive mode.
        const bool tenu = port_->error() == QSerialPort::PermissionError;
        if (!garde_.rend()) bilan_.nonRetablis.push_back(candidat.numero);
        return tenu ? TOuverture::eOccupe : TOuverture::eEchec;
    }
    // As the channel does: some instruments answer only with DTR raised.
    port_->setDataTerminalReady(true);
    port_->setRequestToSend(true);
    port_->clear();
    return TOuverture::eOuvert;
}

void TRechercheInstrument::fermeEssai()
{
    port_->close();
    if (garde_.tenue() && !garde_.rend()) bilan_.nonRetablis.push_back(courant_);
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
    fermeEssai();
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
