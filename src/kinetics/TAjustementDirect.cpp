/*
 * Keeps a kinetics fit up to date with a growing run and paces its announcements. Each change of
 * model, window or data refits through ajuste, which emits resultatChange only when the text
 * differs, then calls annonceSiLePermet. Only ajouteLecture waits for the interval; the other
 * changes announce at once.
 */
#include "kinetics/TAjustementDirect.h"

#include "kinetics/TexteAjustement.h"

#include <QDateTime>

// The clock can be replaced through setHorloge; this default reads the wall-clock time.
TAjustementDirect::TAjustementDirect(QObject* parent)
    : QObject(parent), maintenant_([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

void TAjustementDirect::setActif(bool actif)
{
    if (actif_ == actif) return;
    actif_ = actif;
    if (actif_) {
        ajuste();
        annonceSiLePermet(true);
    } else {
        // Turning the fit off clears the result and always emits, since ajuste returns early while
        // inactive.
        resultat_ = {};
        texte_.clear();
        Q_EMIT resultatChange(texte_);
    }
}

void TAjustementDirect::setModele(TModeleCinetique modele)
{
    modele_ = modele;
    ajuste();
    annonceSiLePermet(true);
}

void TAjustementDirect::setFenetre(double debut, double fin)
{
    debut_ = debut;
    fin_ = fin;
    ajuste();
    annonceSiLePermet(true);
}

void TAjustementDirect::remplace(std::vector<double> t, std::vector<double> a)
{
    t_ = std::move(t);
    a_ = std::move(a);
    ajuste();
    annonceSiLePermet(true);
}

void TAjustementDirect::ajouteLecture(double t, double a)
{
    t_.push_back(t);
    a_.push_back(a);
    ajuste();
    annonceSiLePermet(false);
}

void TAjustementDirect::termine()
{
    annonceSiLePermet(true);
}

// Below the minimum there is no line at all rather than a refusal: a run
// that starts is not a failed fit.
void TAjustementDirect::ajuste()
{
    if (!actif_) return;
    const bool assez = t_.size() >= static_cast<std::size_t>(pointsMinimum);
    resultat_ = assez ? ajusteCinetique(t_, a_, modele_, debut_, fin_) : TAjustementCinetique{};
    const QString texte = assez ? texteAjustement(resultat_, modele_ == TModeleCinetique::automatique) : QString();
    if (texte == texte_) return;
    texte_ = texte;
    Q_EMIT resultatChange(texte_);
}

void TAjustementDirect::annonceSiLePermet(bool maintenant)
{
    // The same text is never announced twice in a row, so a refit that gives an unchanged line
    // stays silent.
    if (!actif_ || texte_.isEmpty() || texte_ == annonce_) return;
    const std::int64_t t = maintenant_();
    // Within five seconds of the last announcement a reading's text waits; termine or the next
    // immediate change sends the latest one. derniereAnnonce_ starts far in the past, so the first
    // reading can announce.
    if (!maintenant && t - derniereAnnonce_ < intervalleAnnoncesMs) return;
    annonce_ = texte_;
    derniereAnnonce_ = t;
    Q_EMIT annonce(texte_);
}
