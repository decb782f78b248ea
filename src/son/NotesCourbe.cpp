/*
 * Turns a curve into notes to play. When the curve has more points than dureeTotale allows at
 * pasMinimal each, the points are gathered into groups. Each group's mean value gives a pitch,
 * rounded to a semitone between frequenceBasse and frequenceHaute, and its mean abscissa gives a
 * pan from -1 to 1. A group holding a peak found by cherchePics adds a bell, and an absorbance
 * that is negative or at or above limite adds a noise, all starting with the group's note. The
 * same pitch scale serves a single point and reference levels, and dureeNotes gives when the last
 * note ends.
 */
#include "son/NotesCourbe.h"

#include "maths/Pics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double dureeCloche = 0.12;     // s: a bell longer than a step rings over the next notes
constexpr double dureePointSeul = 0.15;  // s: a note of the walk, heard before the next key
constexpr double dureeReference = 0.4;   // s: a level is compared, so it lasts
constexpr double silenceReference = 0.1; // s

bool fini(double v)
{
    return std::isfinite(v);
}

struct TEchelle {
    double bas = 0;
    double haut = 0;
};

// The view's range, else the curve's own extremes.
TEchelle echelle(const TCourbeSonore& c)
{
    if (c.yHaut > c.yBas) return {c.yBas, c.yHaut};
    TEchelle e{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double v : c.y) {
        if (!fini(v)) continue;
        e.bas = std::min(e.bas, v);
        e.haut = std::max(e.haut, v);
    }
    // With no finite value the extremes stay infinite and fail this test. {0, 0} is no range,
    // which frequenceDe takes as mid-pitch.
    if (!(e.haut >= e.bas)) return {0, 0};
    return e;
}

double panDe(const TCourbeSonore& c, double x)
{
    double premier = 0;
    double dernier = 0;
    bool trouve = false;
    for (double v : c.x) {
        if (!fini(v)) continue;
        if (!trouve) premier = v;
        dernier = v;
        trouve = true;
    }
    if (!trouve || premier == dernier || !fini(x)) return 0;
    // For x from 400 to 700, x = 550 gives -1 + 2 * 150 / 300 = 0, the middle; an x outside the
    // range is held at the ends.
    return std::clamp(-1 + 2 * (x - premier) / (dernier - premier), -1.0, 1.0);
}

// The first point of each note, and one past the last point.
std::vector<int> debutsGroupes(int n, const TReglagesSon& r)
{
    int m = n;
    // With 2001 points, 10 s and a 0.02 s minimum step, 10 / 2001 is below 0.02, so this makes 500
    // groups of 4 or 5 points (2001 / 500 rounds down to 4).
    if (n > 0 && r.dureeTotale / n < r.pasMinimal)
        m = std::max(1, static_cast<int>(std::floor(r.dureeTotale / r.pasMinimal)));
    std::vector<int> debuts;
    debuts.reserve(static_cast<std::size_t>(m) + 1);
    // The product is taken in long long so that g * n cannot overflow an int.
    for (int g = 0; g <= m; ++g) debuts.push_back(static_cast<int>(static_cast<long long>(g) * n / m));
    return debuts;
}

double pasDe(int notes, const TReglagesSon& r)
{
    // The step is capped by pasMaximal so that a short curve is not stretched over the whole
    // duration.
    return notes > 0 ? std::min(r.dureeTotale / notes, r.pasMaximal) : 0;
}

struct TGroupe {
    double x = 0;
    double y = 0;
    bool sonne = false;
    bool negatif = false;
    bool limite = false;
};

TGroupe groupe(const TCourbeSonore& c, int debut, int fin)
{
    TGroupe g;
    double sx = 0;
    double sy = 0;
    int k = 0;
    for (int i = debut; i < fin; ++i) {
        if (static_cast<std::size_t>(i) < c.a.size()) {
            g.negatif = g.negatif || c.a[static_cast<std::size_t>(i)] < 0;
            // The flags look at every point, even one whose x or y is not finite; points past the
            // end of a are not checked.
            g.limite = g.limite || c.a[static_cast<std::size_t>(i)] >= c.limite;
        }
        const double x = c.x[static_cast<std::size_t>(i)];
        const double y = c.y[static_cast<std::size_t>(i)];
        if (!fini(x) || !fini(y)) continue;
        sx += x;
        sy += y;
        ++k;
    }
    if (k == 0) return g;
    g.x = sx / k;
    g.y = sy / k;
    g.sonne = true;
    return g;
}

std::vector<int> indicesPics(const TCourbeSonore& c)
{
    std::vector<int> indices;
    for (const TPic& p : cherchePics(c.x.data(), c.y.data(), static_cast<int>(std::min(c.x.size(), c.y.size()))))
        indices.push_back(p.indice);
    return indices;
}

// The note of a group, then its bell and noises, all starting with it.
void ajouteNotes(std::vector<TNote>& notes, const TGroupe& g, TNote note, bool pic, const TReglagesSon& r)
{
    notes.push_back(note);
    if (pic) {
        // The bell is the note at four times the highest pitch and lasts a fixed, short time.
        TNote cloche = note;
        cloche.genre = TGenreNote::pic;
        cloche.frequence = 4 * r.frequenceHaute;
        cloche.duree = dureeCloche;
        notes.push_back(cloche);
    }
    for (const auto& [present, genre] : {std::pair{g.negatif, TGenreNote::negatif}, std::pair{g.limite, TGenreNote::limite}}) {
        if (!present) continue;
        TNote bruit = note;
        bruit.genre = genre;
        notes.push_back(bruit);
    }
}

} // namespace

double frequenceDe(double v, double yBas, double yHaut, const TReglagesSon& r)
{
    // Semitones between the two bounds: 220 Hz to 880 Hz gives 12 * log2(4) = 24.
    const double demiTons = std::round(12 * std::log2(r.frequenceHaute / r.frequenceBasse));
    double part = 0.5;
    if (yHaut > yBas && fini(v)) part = std::clamp((v - yBas) / (yHaut - yBas), 0.0, 1.0);
    // With part 0.5 and 24 semitones, round(12) = 12, so the pitch is 220 * 2^(12/12) = 440 Hz.
    return r.frequenceBasse * std::exp2(std::round(part * demiTons) / 12);
}

std::vector<TNote> notesCourbe(const TCourbeSonore& c, const TReglagesSon& r, int debut)
{
    const int n = static_cast<int>(std::min(c.x.size(), c.y.size()));
    std::vector<TNote> notes;
    if (n == 0) return notes;
    const std::vector<int> debuts = debutsGroupes(n, r);
    const int groupes = static_cast<int>(debuts.size()) - 1;
    const double pas = pasDe(groupes, r);
    const TEchelle e = echelle(c);
    const std::vector<int> pics = indicesPics(c);
    // Finds the group holding debut: with starts 0, 4, 8 and debut 5, upper_bound finds 8 at index
    // 2, so the group is 1.
    const auto premier = std::upper_bound(debuts.begin(), debuts.end(), std::clamp(debut, 0, n - 1)) - debuts.begin() - 1;
    for (int k = static_cast<int>(premier); k < groupes; ++k) {
        const int de = debuts[static_cast<std::size_t>(k)];
        const int a = debuts[static_cast<std::size_t>(k) + 1];
        const TGroupe g = groupe(c, de, a);
        if (!g.sonne && !g.negatif && !g.limite) continue;
        TNote note;
        // Times count from the first group played, so playing from debut starts at 0. A skipped
        // group leaves its step silent.
        note.debut = (k - premier) * pas;
        note.duree = pas * r.tenue;
        note.frequence = frequenceDe(g.y, e.bas, e.haut, r);
        note.pan = panDe(c, g.x);
        note.indice = de;
        const bool pic = std::any_of(pics.begin(), pics.end(), [de, a](int i) { return i >= de && i < a; });
        if (g.sonne) {
            ajouteNotes(notes, g, note, pic, r);
        } else {
            // Nothing to pitch, but the noises still say what the points are.
            for (const auto& [present, genre] :
                 {std::pair{g.negatif, TGenreNote::negatif}, std::pair{g.limite, TGenreNote::limite}}) {
                if (!present) continue;
                note.genre = genre;
                notes.push_back(note);
            }
        }
    }
    return notes;
}

std::vector<TNote> noteDuPoint(const TCourbeSonore& c, int i, const TReglagesSon& r)
{
    const int n = static_cast<int>(std::min(c.x.size(), c.y.size()));
    if (i < 0 || i >= n) return {};
    const TGroupe g = groupe(c, i, i + 1);
    const TEchelle e = echelle(c);
    TNote note;
    note.duree = dureePointSeul;
    note.frequence = frequenceDe(g.y, e.bas, e.haut, r);
    note.pan = panDe(c, c.x[static_cast<std::size_t>(i)]);
    note.indice = i;
    std::vector<TNote> notes;
    // A point without finite x and y gives no note, noises included.
    if (!g.sonne) return notes;
    const std::vector<int> pics = indicesPics(c);
    ajouteNotes(notes, g, note, std::find(pics.begin(), pics.end(), i) != pics.end(), r);
    return notes;
}

std::vector<TNote> notesReference(const std::vector<double>& niveaux, double yBas, double yHaut,
                                  const TReglagesSon& r)
{
    std::vector<TNote> notes;
    double t = 0;
    for (double v : niveaux) {
        TNote note;
        note.debut = t;
        note.duree = dureeReference;
        note.frequence = frequenceDe(v, yBas, yHaut, r);
        notes.push_back(note);
        // Each level is followed by a silence, so the notes start at 0, 0.5 and 1.0 s.
        t += dureeReference + silenceReference;
    }
    return notes;
}

double dureeNotes(const std::vector<TNote>& notes)
{
    double fin = 0;
    // A bell may end after its step, so the end is that of the note ending latest, not of the last
    // note; with no note it is 0.
    for (const TNote& n : notes) fin = std::max(fin, n.debut + n.duree);
    return fin;
}
