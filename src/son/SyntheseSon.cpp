#include "son/SyntheseSon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double attaque = 0.005; // s
constexpr double relache = 0.010; // s
constexpr double niveauNote = 0.25;
constexpr double niveauCloche = 0.3;
constexpr double niveauSouffle = 0.06;
constexpr double niveauCrepitement = 0.2;
constexpr double pi = std::numbers::pi;

// A raised-cosine ramp at both ends, shortened in proportion when the note
// is shorter than both ramps together.
double enveloppe(double t, double duree)
{
    const double echelle = std::min(1.0, duree / (attaque + relache));
    const double montee = attaque * echelle;
    const double descente = relache * echelle;
    if (t < 0 || t > duree) return 0;
    if (t < montee) return 0.5 - 0.5 * std::cos(pi * t / montee);
    if (t > duree - descente) return 0.5 - 0.5 * std::cos(pi * (duree - t) / descente);
    return 1;
}

// The step correction that takes most of the aliasing out of a square wave
// (polynomial band-limited step).
double correctionSaut(double phase, double dt)
{
    if (phase < dt) {
        const double u = phase / dt;
        return u + u - u * u - 1;
    }
    if (phase > 1 - dt) {
        const double u = (phase - 1) / dt;
        return u * u + u + u + 1;
    }
    return 0;
}

double oscillateur(TTimbre timbre, double phase, double dt)
{
    switch (timbre) {
    case TTimbre::carre:
        return (phase < 0.5 ? 1.0 : -1.0) + correctionSaut(phase, dt) - correctionSaut(std::fmod(phase + 0.5, 1.0), dt);
    case TTimbre::triangle:
        return 1.4 * (1 - 4 * std::abs(phase - 0.5));
    case TTimbre::orgue:
        return (std::sin(2 * pi * phase) + 0.5 * std::sin(4 * pi * phase) + 0.25 * std::sin(6 * pi * phase)) / 1.2;
    }
    return 0;
}

struct TMixage {
    std::vector<double> gauche;
    std::vector<double> droite;
    double fs = 44100;
    std::minstd_rand alea{20260};
};

// Adds one source to the mix, its value at each frame given by f(k, t):
// frame k of the note, t seconds into it.
template <typename F>
void ajoute(TMixage& m, const TNote& note, F&& f)
{
    const double angle = (std::clamp(note.pan, -1.0, 1.0) + 1) * pi / 4;
    const double gG = std::cos(angle);
    const double gD = std::sin(angle);
    const auto premiere = static_cast<std::size_t>(std::llround(note.debut * m.fs));
    const auto trames = static_cast<std::size_t>(std::llround(note.duree * m.fs));
    for (std::size_t k = 0; k < trames && premiere + k < m.gauche.size(); ++k) {
        const double t = static_cast<double>(k) / m.fs;
        const double v = f(k, t) * enveloppe(t, note.duree);
        m.gauche[premiere + k] += gG * v;
        m.droite[premiere + k] += gD * v;
    }
}

void ajouteNote(TMixage& m, const TNote& note, TTimbre timbre)
{
    const double dt = note.frequence / m.fs;
    double phase = 0;
    ajoute(m, note, [&](std::size_t, double) {
        const double v = niveauNote * oscillateur(timbre, phase, dt);
        phase += dt;
        if (phase >= 1) phase -= 1;
        return v;
    });
}

// A struck bell: a sine and its fifth above, dying away within the note.
void ajouteCloche(TMixage& m, const TNote& note)
{
    ajoute(m, note, [&](std::size_t, double t) {
        const double amorti = std::exp(-t / (note.duree / 2));
        return niveauCloche * amorti
               * (std::sin(2 * pi * note.frequence * t) + 0.4 * std::sin(3 * pi * note.frequence * t)) / 1.4;
    });
}

// A soft breath: white noise smoothed by one pole, so that it hisses less.
void ajouteSouffle(TMixage& m, const TNote& note)
{
    std::uniform_real_distribution<double> bruit(-1, 1);
    double lisse = 0;
    ajoute(m, note, [&](std::size_t, double) {
        lisse += 0.5 * (bruit(m.alea) - lisse);
        return niveauSouffle * lisse;
    });
}

// A crackle: sparse clicks, a few hundred a second, each dying in a
// millisecond.
void ajouteCrepitement(TMixage& m, const TNote& note)
{
    std::uniform_real_distribution<double> tirage(0, 1);
    double click = 0;
    const double chance = 300 / m.fs;
    const double amorti = std::exp(-1 / (0.001 * m.fs));
    ajoute(m, note, [&](std::size_t, double) {
        if (tirage(m.alea) < chance) click = tirage(m.alea) < 0.5 ? 1 : -1;
        const double v = niveauCrepitement * click;
        click *= amorti;
        return v;
    });
}

std::int16_t enEntier(double v)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

} // namespace

std::vector<std::int16_t> synthetiseNotes(const std::vector<TNote>& notes, const TReglagesSon& r)
{
    TMixage m;
    m.fs = r.frequenceEchantillonnage;
    const auto trames = static_cast<std::size_t>(std::ceil(dureeNotes(notes) * m.fs));
    m.gauche.assign(trames, 0);
    m.droite.assign(trames, 0);
    for (const TNote& note : notes) {
        switch (note.genre) {
        case TGenreNote::note: ajouteNote(m, note, r.timbre); break;
        case TGenreNote::pic: ajouteCloche(m, note); break;
        case TGenreNote::negatif: ajouteSouffle(m, note); break;
        case TGenreNote::limite: ajouteCrepitement(m, note); break;
        }
    }
    std::vector<std::int16_t> echantillons(trames * canauxSon);
    for (std::size_t k = 0; k < trames; ++k) {
        echantillons[2 * k] = enEntier(m.gauche[k]);
        echantillons[2 * k + 1] = enEntier(m.droite[k]);
    }
    return echantillons;
}
