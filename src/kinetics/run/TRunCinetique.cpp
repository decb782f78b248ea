#include "kinetics/run/TRunCinetique.h"

#include "common/TTransfertEnCours.h"
#include "link/TAccesInstrument.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

TRunCinetique::TRunCinetique(TAccesInstrument& instrument, std::unique_ptr<TJournalMesures> journal,
                             QObject* parent)
    : QObject(parent), instrument_(instrument), journal_(std::move(journal))
{
    // A reading asked by anyone during the run is one of its points.
    connect(&instrument_, &TAccesInstrument::absorbanceLue, this, [this](double A) {
        if (acquisitionEnCours) lecture(A);
    });
}

TRunCinetique::~TRunCinetique() = default;

int TRunCinetique::secondes() const
{
    return cadence_.secondes(horlogeMs());
}

void TRunCinetique::commence(int lambda)
{
    InstantDebut = heureDuJour();
    cadence_.commence(horlogeMs());
    DejaSauve = false;
    nbrePoints_ = 0;
    reperes_.clear();
    lambda_ = lambda;
    pas_ = reglage_.DeltatMesure();
    commenceJournal(lambda);
    acquisitionEnCours = true;
}

// A tick while the previous reading is still on its way, or while the main
// window runs a command of its own, asks nothing: requests would pile up in
// nested waits. A reading of ours that outlives its bound is abandoned, and
// the next tick asks again. A transfer's waits must not be broken into by
// ours, which take clicks. Past its duration by a whole step without the
// last reading, the run ends all the same.
void TRunCinetique::tic()
{
    if (!acquisitionEnCours) return;
    const qint64 maintenant = horlogeMs();
    const int periode = reglage_.periodeMs();
    switch (cadence_.decide(maintenant, instrument_.enCommande(), TTransfertEnCours::actif(),
                            reglage_.DureeMesure(), reglage_.DeltatMesure(), periode)) {
    case TCadenceLectures::TAction::eRien: break;
    case TCadenceLectures::TAction::eAbandonne:
        instrument_.abandonne(texteLectureAbandonnee.arg(cadence_.delaiLecture(periode) / 1000));
        break;
    case TCadenceLectures::TAction::eTermine:
        if (instrument_.enCommande()) instrument_.abandonne(texteFinSansLecture);
        termine();
        Q_EMIT message(texteFinSansLecture);
        break;
    case TCadenceLectures::TAction::eDemande:
        cadence_.demandee(maintenant);
        instrument_.demandeAbs();
        break;
    }
}

void TRunCinetique::lecture(double A)
{
    if (!std::isfinite(A)) return;
    const int n = nbrePoints_;
    if (n >= capacite) {
        termine();
        Q_EMIT message(texteCapacite);
        return;
    }
    const int t = secondes();
    const auto k = static_cast<std::size_t>(n);
    temps_[k] = t;
    absorbances_[k] = A;
    nbrePoints_ = n + 1;
    // The step may change during the run (the arrows); the last one holds.
    pas_ = reglage_.DeltatMesure();
    Q_EMIT pointAjoute(n, t, A);
    journal_->ajoutePoint(n, {static_cast<double>(t), A});
    // What was exported no longer covers the run.
    DejaSauve = false;
    // The 2001st reading is the last one the run can hold: it is kept, and
    // the run ends with it.
    if (n + 1 >= capacite) {
        termine();
        Q_EMIT message(texteCapacite);
    } else if (t > reglage_.DureeMesure()) {
        termine();
    }
}

// The run ends by itself (duration, capacity): its points stay whatever
// their number, and a run exported whole needs its journal no more.
void TRunCinetique::termine()
{
    acquisitionEnCours = false;
    cadence_.oublie();
    if (DejaSauve) journal_->abandonne();
    Q_EMIT runTerminee();
}

void TRunCinetique::arrete()
{
    acquisitionEnCours = false;
    cadence_.oublie();
    if (nbrePoints_ > 10)
        Q_EMIT runTerminee();
    else
        efface();
}

void TRunCinetique::efface()
{
    nbrePoints_ = 0;
    reperes_.clear();
    journal_->abandonne();
    Q_EMIT runEffacee();
}

void TRunCinetique::ajouteRepere(int t, const QString& texte)
{
    reperes_.push_back({static_cast<double>(t), texte});
    Q_EMIT repereAjoute(t, texte);
    journal_->ajouteRepere(t, texte);
    DejaSauve = false;
}

// An export during a run covers the points it took: the journal goes on
// with the run.
void TRunCinetique::exportee()
{
    DejaSauve = true;
    if (!acquisitionEnCours) journal_->abandonne();
}

bool TRunCinetique::pasHaut()
{
    const TReglageTemps::EEffet effet = reglage_.pasHaut(acquisitionEnCours, nbrePoints_);
    if (effet == TReglageTemps::EEffet::eEclaircir) eclaircit();
    return effet != TReglageTemps::EEffet::eRefuse;
}

// One point in two goes, point 0 staying; the markers keep their times.
void TRunCinetique::eclaircit()
{
    const int n = nbrePoints_ / 2;
    for (int i = 1; i < n; ++i) {
        temps_[static_cast<std::size_t>(i)] = temps_[static_cast<std::size_t>(2 * i)];
        absorbances_[static_cast<std::size_t>(i)] = absorbances_[static_cast<std::size_t>(2 * i)];
    }
    nbrePoints_ = n;
    journal_->ajouteEclaircissement();
    Q_EMIT pointsRemplaces();
}

void TRunCinetique::commenceJournal(int lambda)
{
    journal_->commence({{QStringLiteral("fenetre"), QStringLiteral("cinetique")},
                        {QStringLiteral("lambda"), QString::number(lambda)},
                        {QStringLiteral("pas"), QString::number(reglage_.DeltatMesure())},
                        {QStringLiteral("nombre"), QString::number(reglage_.NbreMax())},
                        {QStringLiteral("instantDebut"), QString::number(InstantDebut, 'g', 17)},
                        {QStringLiteral("date"), QDateTime::currentDateTime().toString(Qt::ISODate)}});
}

void TRunCinetique::restaure(const TCourbeRejouee& courbe, const QMap<QString, QString>& entete)
{
    temps_ = courbe.colonnes[0];
    absorbances_ = courbe.colonnes[1];
    nbrePoints_ = std::clamp(courbe.nombre, 0, capacite);
    reperes_.clear();
    for (const TCourbeJournal::TRepere& r : courbe.reperes) reperes_.push_back({r.valeur, r.texte});
    bool lu = false;
    const int pas = entete.value(QStringLiteral("pas")).toInt(&lu);
    const int nombre = entete.value(QStringLiteral("nombre")).toInt(&lu);
    if (lu) reglage_.depuisReglages(nombre, pas);
    pas_ = reglage_.DeltatMesure();
    lambda_ = std::max(0, entete.value(QStringLiteral("lambda")).toInt());
    InstantDebut = entete.value(QStringLiteral("instantDebut")).toDouble();
    DejaSauve = false;
    journal_->reprend();
    Q_EMIT pointsRemplaces();
}
