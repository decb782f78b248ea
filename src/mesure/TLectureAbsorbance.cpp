/*
 * Runs one absorbance reading through a one-shot callback. lance sets the wavelength, then
 * connects to the link's value, end and abandon signals before asking the reading. termine drops
 * those connections and calls the callback, so a reading is under way exactly while a callback is
 * held.
 */
#include "mesure/TLectureAbsorbance.h"

#include "mesure/TMesureSpectre.h"

TLectureAbsorbance::TLectureAbsorbance(TMesureSpectre& mesure, QObject* parent) : QObject(parent), mesure_(mesure) {}

TLectureAbsorbance::~TLectureAbsorbance()
{
    for (const auto& c : {recue_, finie_, abandonnee_}) disconnect(c);
}

bool TLectureAbsorbance::lance(int lambda, std::function<void(std::optional<double>)> fin)
{
    TLiaison& l = mesure_.liaison();
    if (enCours() || !mesure_.auRepos() || !l.VoieSerie.Open() || mesure_.seFerme()) return false;
    fin_ = std::move(fin);
    valeur_.reset();
    mesure_.setLambda(lambda);
    // setLambda has returned by now, so a refused or stopped wavelength ends the reading here with
    // no value, before any connection exists.
    if (l.issue() != TIssueCommande::eFaite) {
        termine(std::nullopt);
        return true;
    }
    recue_ = connect(&l, &TLiaison::absorbanceLue, this, [this](double v) { valeur_ = v; });
    finie_ = connect(&l, &TLiaison::finResultats, this, [this] { termine(valeur_); });
    abandonnee_ = connect(&l, &TLiaison::attenteAbandonnee, this, [this] { termine(std::nullopt); });
    mesure_.demandeAbs();
    // Not accepted: the state waits for Stop, as after "Abs ?", but nothing
    // will come for this reading.
    if (enCours() && l.issue() != TIssueCommande::eFaite) termine(std::nullopt);
    return true;
}

void TLectureAbsorbance::termine(std::optional<double> valeur)
{
    for (const auto& c : {recue_, finie_, abandonnee_}) disconnect(c);
    // fin_ is moved out and cleared before the call, so enCours is false inside fin and the
    // callback may start another reading.
    const auto fin = std::move(fin_);
    fin_ = nullptr;
    if (fin) fin(valeur);
}
