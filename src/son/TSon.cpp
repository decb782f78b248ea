/*
 * Holds a window's sound settings and drives a TSortieSon. joue synthesises the notes and hands
 * the samples to the output, while the playing and paused flags follow calls to pause, resume and
 * stop, and the output's fini signal. The settings are read from and written to the [Son] section
 * as integers in Hz, ms and percent. muet_ limits reports of a failing output to one for each
 * output.
 */
#include "son/TSon.h"

#include "common/TFichierIni.h"
#include "son/SyntheseSon.h"
#include "son/TSortieAudio.h"

#include <algorithm>
#include <cmath>

namespace {

const QString section = QStringLiteral("Son");

QString nomTimbre(TTimbre t)
{
    switch (t) {
    case TTimbre::carre: return QStringLiteral("carre");
    case TTimbre::triangle: return QStringLiteral("triangle");
    case TTimbre::orgue: return QStringLiteral("orgue");
    }
    return QStringLiteral("carre");
}

TTimbre timbreNomme(const QString& nom, TTimbre defaut)
{
    for (TTimbre t : {TTimbre::carre, TTimbre::triangle, TTimbre::orgue})
        if (nom.compare(nomTimbre(t), Qt::CaseInsensitive) == 0) return t;
    return defaut;
}

} // namespace

TSon::TSon(QObject* parent, std::unique_ptr<TSortieSon> sortie) : QObject(parent)
{
    // Without a given output, the sound card output is created, so sortie_ is never null after
    // construction; joue and arrete rely on that.
    setSortie(sortie ? std::move(sortie) : std::make_unique<TSortieAudio>());
}

void TSon::setSortie(std::unique_ptr<TSortieSon> sortie)
{
    // The old output is stopped before it is replaced. Resetting muet_ lets the new output report
    // its own failure.
    if (sortie_) arrete();
    sortie_ = std::move(sortie);
    muet_ = false;
    // Both flags are cleared before fini is relayed, so its handlers already see a stopped state.
    connect(sortie_.get(), &TSortieSon::fini, this, [this] {
        enCours_ = false;
        enPause_ = false;
        Q_EMIT fini();
    });
}

bool TSon::joue(const std::vector<TNote>& notes, bool signale)
{
    // Stopping first means that empty notes or a failure leave nothing playing and both flags
    // cleared.
    arrete();
    if (notes.empty()) return false;
    QString raison;
    if (!sortie_->joue(synthetiseNotes(notes, reglages), reglages.frequenceEchantillonnage, raison)) {
        // With signale false, a failure stays silent and muet_ is left as it was, so a later
        // playback that was asked for can still report it.
        if (signale && !muet_) {
            muet_ = true;
            Q_EMIT message(raison);
        }
        return false;
    }
    enCours_ = true;
    return true;
}

bool TSon::pauseOuReprise()
{
    if (!enCours_) return false;
    // enPause_ chooses the call, then flips.
    enPause_ ? sortie_->reprend() : sortie_->suspend();
    enPause_ = !enPause_;
    return true;
}

void TSon::arrete()
{
    sortie_->arrete();
    enCours_ = false;
    enPause_ = false;
}

// Values out of reach of the ear or of patience are brought back within it:
// 50 Hz to 5 kHz, a curve in 0.5 to 60 s, notes sounding a tenth to all of
// their step.
void TSon::litIni(const TFichierIni& ini)
{
    const TReglagesSon d;
    const auto entier = [&ini](const char* cle, double defaut, int mini, int maxi) {
        return std::clamp(ini.litEntier(section, QString::fromLatin1(cle), static_cast<int>(std::lround(defaut))), mini,
                          maxi);
    };
    const int bas = entier("FrequenceBasse", d.frequenceBasse, 50, 5000);
    const int haut = entier("FrequenceHaute", d.frequenceHaute, 50, 5000);
    // Two equal ends would make every value the same note.
    reglages.frequenceBasse = std::min(bas, haut);
    // Swapped ends are put back in order. Equal ends keep the value as the low end and put the
    // high end two octaves above it: 300 and 300 become 300 and 1200.
    reglages.frequenceHaute = bas != haut ? std::max(bas, haut) : 4 * reglages.frequenceBasse;
    // The duration is stored in ms and clamped to 500 to 60000, so the default of 3 s is read as
    // 3000.
    reglages.dureeTotale = entier("DureeCourbe", d.dureeTotale * 1000, 500, 60000) / 1000.0;
    reglages.tenue = entier("Tenue", d.tenue * 100, 10, 100) / 100.0;
    // An unknown timbre name falls back to the default, and case does not matter.
    reglages.timbre = timbreNomme(ini.litChaine(section, QStringLiteral("Timbre"), nomTimbre(d.timbre)), d.timbre);
    chaqueLecture = ini.litBooleen(section, QStringLiteral("ChaqueLecture"), false);
}

void TSon::ecritIni(const TFichierIni& ini) const
{
    // These are the same keys and units that litIni reads, rounded to integers.
    ini.ecritEntier(section, QStringLiteral("FrequenceBasse"), static_cast<int>(std::lround(reglages.frequenceBasse)));
    ini.ecritEntier(section, QStringLiteral("FrequenceHaute"), static_cast<int>(std::lround(reglages.frequenceHaute)));
    ini.ecritEntier(section, QStringLiteral("DureeCourbe"), static_cast<int>(std::lround(reglages.dureeTotale * 1000)));
    ini.ecritEntier(section, QStringLiteral("Tenue"), static_cast<int>(std::lround(reglages.tenue * 100)));
    ini.ecritChaine(section, QStringLiteral("Timbre"), nomTimbre(reglages.timbre));
    ini.ecritBooleen(section, QStringLiteral("ChaqueLecture"), chaqueLecture);
}
