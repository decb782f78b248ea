#include "mesure/TMesureSpectre.h"

#include "common/TPuitsPoints.h"
#include "link/Commandes.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

TMesureSpectre::TMesureSpectre(THoteLiaison& hote, TPuitsPoints& puits, const TCheminsIni& cheminIni,
                               const QString& dossierJournal, QObject* parent)
    : QObject(parent)
    , puits_(puits)
    , liaison_(std::make_unique<TLiaison>(hote, cheminIni))
    , journal_(std::make_unique<TJournalMesures>(dossierJournal, QStringLiteral("spectre")))
{
    // Direct: the link's waits read the state as soon as these return.
    connect(liaison_.get(), &TLiaison::pointRecu, this, &TMesureSpectre::recoitPoint);
    connect(liaison_.get(), &TLiaison::finResultats, this, [this] { setEtat(TEtatSpectre::esAttente); });
    connect(liaison_.get(), &TLiaison::attenteAbandonnee, this, [this] { setEtat(TEtatSpectre::esAttente); });
}

TMesureSpectre::~TMesureSpectre() = default;

void TMesureSpectre::setEtat(TEtatSpectre etat)
{
    etatSpectre = etat;
    Q_EMIT etatChange(etat);
}

// Each change narrows what the blank still covers; widening past it makes
// the blank count no more.
void TMesureSpectre::changePlage(int debut, int fin)
{
    if (BlancFait) BlancFait = debut >= oldMin && fin <= oldMax;
    oldMin = debut;
    oldMax = fin;
}

bool TMesureSpectre::blanc(int debut, int fin)
{
    setEtat(TEtatSpectre::esBlancEnCours);
    BlancFait = liaison_->executeCommande(commandeBlanc(debut, fin), TCommande::eBlanc);
    setEtat(TEtatSpectre::esAttente);
    return BlancFait;
}

// After a Stop, a time-out or a lost line during the set-up the instrument
// is not set up, and starting it would only overwrite the previous curve,
// maybe unsaved, with a scan nobody asked for.
TMesureSpectre::TDepart TMesureSpectre::lanceSpectre(int debut, int fin, int vitesse)
{
    // A scan against no blank would show what was not measured.
    if (!BlancFait) return TDepart::eHorsBlanc;
    TLiaison& l = *liaison_;
    setEtat(TEtatSpectre::esSpectreEnCours);
    l.pointeurOccupe();
    balayage_ = {debut, fin, vitesse};
    if (!l.executeCommande(commandeReglage(debut, fin, vitesse), TCommande::eReglage)) {
        l.pointeurNormal();
        setEtat(TEtatSpectre::esAttente);
        return TDepart::eReglageEchoue;
    }
    spectreFait = true;
    if (fermeture_) return TDepart::eFermeture;
    iCourant = 0;
    setEtat(TEtatSpectre::esSpectreEnCours);
    return l.lanceMesure(commandeDepart(parametreBalayage(fin - debut, vitesse)), TCommande::eBalayage) ? TDepart::eAnnonce
                                                                                  : TDepart::eNonAnnonce;
}

void TMesureSpectre::setLambda(int lambda)
{
    setEtat(TEtatSpectre::esEcriture);
    liaison_->executeCommande(commandeLambda(lambda), TCommande::eLambda);
}

void TMesureSpectre::setZero()
{
    setEtat(TEtatSpectre::esEcriture);
    liaison_->executeCommande(commandeZero(), TCommande::eZero);
}

void TMesureSpectre::demandeAbs()
{
    setEtat(TEtatSpectre::esLectureAbs);
    liaison_->pointeurOccupe();
    Q_EMIT liaison_->absorbanceAffichee(QString());
    liaison_->setBoutons();
    liaison_->lanceMesure(commandeAbs(), TCommande::eLecture);
}

// A command left waiting for Stop (its handshake failed) is ended too.
void TMesureSpectre::setFermeture()
{
    fermeture_ = true;
    liaison_->setFermeture();
    if (etatSpectre != TEtatSpectre::esAttente) liaison_->StopBtnClick();
}

// ---- Points ----------------------------------------------------------------

// Past the capacity the instrument still gets its ACK from the link, so that
// it can finish the scan; the user learns it once.
void TMesureSpectre::recoitPoint(double lambda, double absorbance)
{
    if (iCourant < 0 || iCourant > indiceMaxVecteur) {
        signaleCapacite();
        return;
    }
    capaciteSignalee_ = false;
    const int i = iCourant;
    if (i == 0) commenceCourbe();
    puits_.ajoutePoint(i, lambda, absorbance);
    journal_->ajoutePoint(i, {lambda, absorbance, std::pow(10.0, -absorbance)});
    ++iCourant;
    Q_EMIT pointAjoute(i, lambda, absorbance);
}

// The first point of a scan is where a new curve, and its journal, begin.
void TMesureSpectre::commenceCourbe()
{
    puits_.commenceCourbe();
    journal_->commence({{QStringLiteral("fenetre"), QStringLiteral("spectre")},
                        {QStringLiteral("debut"), QString::number(balayage_.debut)},
                        {QStringLiteral("fin"), QString::number(balayage_.fin)},
                        {QStringLiteral("vitesse"), QString::number(balayage_.vitesse)},
                        {QStringLiteral("date"), QDateTime::currentDateTime().toString(Qt::ISODate)}});
    Q_EMIT courbeCommence();
}

void TMesureSpectre::signaleCapacite()
{
    if (capaciteSignalee_) return;
    capaciteSignalee_ = true;
    liaison_->afficheMessage(TLiaison::texteCapacite);
}

// ---- Journal ---------------------------------------------------------------

void TMesureSpectre::restaure(const TCourbeRejouee& courbe)
{
    const int n = std::clamp(courbe.nombre, 0, static_cast<int>(tailleVecteur));
    puits_.remplaceCourbe(courbe.colonnes, n);
    iCourant = n;
    spectreFait = n > 0;
    journal_->reprend();
}

void TMesureSpectre::courbeTransmise()
{
    journal_->abandonne();
}

bool TMesureSpectre::remplaceCourbe(const std::array<Tvecteur, 3>& colonnes, int nombre)
{
    if (etatSpectre == TEtatSpectre::esBlancEnCours || etatSpectre == TEtatSpectre::esSpectreEnCours) return false;
    const int n = std::clamp(nombre, 0, static_cast<int>(tailleVecteur));
    puits_.remplaceCourbe(colonnes, n);
    iCourant = n;
    spectreFait = n > 0;
    // A journal this measurement neither started nor took over was left for
    // the next start-up's question: it is not its to drop.
    if (journal_->ouvert() || journal_->taille() > 0) journal_->abandonne();
    return true;
}
