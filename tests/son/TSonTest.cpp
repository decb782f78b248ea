// What a window plays goes to its output as the synthesis gives it, pauses
// and resumes, and a computer without sound says so once; the settings come
// back from the settings file; the WAV file is written whole or not at all.
#include "SortieSonEnregistree.h"
#include "TPetitDisque.h"

#include "common/TFichierIni.h"
#include "son/EnregistrementWav.h"
#include "son/FichierWav.h"
#include "son/SyntheseSon.h"
#include "son/TSon.h"
#include "son/TSortieAudio.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// These are three reference notes at the bottom, middle and top of the range 0..1, with default
// settings.
std::vector<TNote> troisNotes()
{
    TReglagesSon r;
    return notesReference({0, 0.5, 1}, 0, 1, r);
}

// The raw pointer is kept for inspection while TSon owns the output through unique_ptr. sortie
// must be declared before son, because son's initializer reads it.
struct SonEnregistre {
    TSortieSonEnregistree* sortie = new TSortieSonEnregistree;
    TSon son{nullptr, std::unique_ptr<TSortieSon>(sortie)};
};

} // namespace

TEST(Son, JoueLaSyntheseEtSuitPauseRepriseEtFin)
{
    SonEnregistre s;
    QSignalSpy fini(&s.son, &TSon::fini);
    // With nothing playing, pauseOuReprise has nothing to pause and returns false.
    EXPECT_FALSE(s.son.pauseOuReprise());
    ASSERT_TRUE(s.son.joue(troisNotes()));
    ASSERT_EQ(s.sortie->joues.size(), 1u);
    // The output receives exactly what synthetiseNotes gives for the same notes with the player's
    // own settings, at 44100 Hz.
    EXPECT_EQ(s.sortie->joues[0], synthetiseNotes(troisNotes(), s.son.reglages));
    EXPECT_EQ(s.sortie->frequences[0], 44100);
    EXPECT_TRUE(s.son.enCours());

    EXPECT_TRUE(s.son.pauseOuReprise());
    EXPECT_TRUE(s.son.enPause());
    EXPECT_TRUE(s.son.pauseOuReprise());
    EXPECT_FALSE(s.son.enPause());
    // The last two calls the output saw are suspend then resume, in that order.
    EXPECT_EQ(s.sortie->appels.mid(s.sortie->appels.size() - 2), QStringList({QStringLiteral("suspend"), QStringLiteral("reprend")}));

    // termine acts as the output finishing on its own. fini is emitted once and enCours turns
    // false.
    s.sortie->termine();
    EXPECT_EQ(fini.count(), 1);
    EXPECT_FALSE(s.son.enCours());
    // An empty list of notes returns false and sends nothing to the output.
    EXPECT_FALSE(s.son.joue({}));
    EXPECT_EQ(s.sortie->joues.size(), 1u);

    ASSERT_TRUE(s.son.joue(troisNotes()));
    s.son.arrete();
    EXPECT_FALSE(s.son.enCours());
    EXPECT_EQ(s.sortie->appels.back(), QStringLiteral("arrete"));
}

// Without an output the window is told once, not at every note of a run.
TEST(Son, SansSortieLeDitUneFois)
{
    // With the true argument, this output is expected to behave as absent: joue fails and the
    // player goes mute.
    auto* sortie = new TSortieSonEnregistree(true);
    TSon son(nullptr, std::unique_ptr<TSortieSon>(sortie));
    QSignalSpy messages(&son, &TSon::message);
    // There are three attempts, as during a run, but only one message.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(son.joue(troisNotes()));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Aucune sortie son sur cet ordinateur."));
    EXPECT_TRUE(son.muet());
    EXPECT_FALSE(son.enCours());
}

// The sound card itself, on a machine that has none (the test machine): it
// refuses at once, in French, and nothing else is held.
TEST(Son, LaCarteSonAbsenteRefuseEnFrancais)
{
    // TSon built without an output uses the machine's real sound card, so the test only makes
    // sense where there is none.
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has a sound output";
    TSon son;
    QSignalSpy messages(&son, &TSon::message);
    EXPECT_FALSE(son.joue(troisNotes()));
    EXPECT_FALSE(son.joue(troisNotes()));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages[0][0].toString().startsWith(QStringLiteral("Aucune sortie son sur cet ordinateur")));
    EXPECT_FALSE(son.pauseOuReprise());
    son.arrete();
}

TEST(Son, ReglagesDuFichierDeParametres)
{
    QTemporaryDir dossier;
    // The settings file lives in a temporary directory that is removed with it.
    const TFichierIni ini(TCheminsIni(dossier.filePath(QStringLiteral("lumko.ini"))));
    TSon son(nullptr, std::make_unique<TSortieSonEnregistree>());
    son.reglages.frequenceBasse = 330;
    son.reglages.frequenceHaute = 1320;
    son.reglages.dureeTotale = 5.5;
    son.reglages.tenue = 0.6;
    son.reglages.timbre = TTimbre::orgue;
    son.chaqueLecture = true;
    son.ecritIni(ini);

    TSon relu(nullptr, std::make_unique<TSortieSonEnregistree>());
    relu.litIni(ini);
    EXPECT_EQ(relu.reglages.frequenceBasse, 330);
    EXPECT_EQ(relu.reglages.frequenceHaute, 1320);
    EXPECT_DOUBLE_EQ(relu.reglages.dureeTotale, 5.5);
    EXPECT_DOUBLE_EQ(relu.reglages.tenue, 0.6);
    EXPECT_EQ(relu.reglages.timbre, TTimbre::orgue);
    EXPECT_TRUE(relu.chaqueLecture);

    // Typed by hand: ends swapped or equal, a duration of nothing, an
    // unknown timbre.
    ini.ecritEntier(QStringLiteral("Son"), QStringLiteral("FrequenceBasse"), 900);
    ini.ecritEntier(QStringLiteral("Son"), QStringLiteral("FrequenceHaute"), 300);
    ini.ecritEntier(QStringLiteral("Son"), QStringLiteral("DureeCourbe"), 0);
    ini.ecritChaine(QStringLiteral("Son"), QStringLiteral("Timbre"), QStringLiteral("violon"));
    // Reading corrects the hand edits: swapped ends are put back in order, a zero duration becomes
    // 0.5 s, and an unknown timbre falls back to carre.
    relu.litIni(ini);
    EXPECT_EQ(relu.reglages.frequenceBasse, 300);
    EXPECT_EQ(relu.reglages.frequenceHaute, 900);
    EXPECT_DOUBLE_EQ(relu.reglages.dureeTotale, 0.5);
    EXPECT_EQ(relu.reglages.timbre, TTimbre::carre);
    ini.ecritEntier(QStringLiteral("Son"), QStringLiteral("FrequenceHaute"), 900);
    relu.litIni(ini);
    // Equal ends, 900 and 900, push the upper one up to 3600 Hz, two octaves (×4) above the lower
    // one.
    EXPECT_EQ(relu.reglages.frequenceHaute, 3600);

    QTemporaryDir vide;
    TSon neuf(nullptr, std::make_unique<TSortieSonEnregistree>());
    // A file that does not exist leaves the defaults: 220 to 880 Hz, 3 s, and no sound at each
    // reading.
    neuf.litIni(TFichierIni(TCheminsIni(vide.filePath(QStringLiteral("absent.ini")))));
    EXPECT_EQ(neuf.reglages.frequenceBasse, 220);
    EXPECT_EQ(neuf.reglages.frequenceHaute, 880);
    EXPECT_DOUBLE_EQ(neuf.reglages.dureeTotale, 3);
    EXPECT_FALSE(neuf.chaqueLecture);
}

TEST(Son, EnregistreLeWavEntierOuPasDuTout)
{
    QTemporaryDir dossier;
    const auto echantillons = synthetiseNotes(troisNotes(), TReglagesSon{});
    const QString chemin = dossier.filePath(QStringLiteral("courbe.wav"));
    // An empty QString means success. The file then holds exactly the bytes octetsWav gives for
    // two channels.
    EXPECT_EQ(enregistreWav(chemin, echantillons, 44100), QString());
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const std::vector<char> attendu = octetsWav(echantillons, 2, 44100);
    EXPECT_EQ(fichier.readAll(), QByteArray(attendu.data(), static_cast<qsizetype>(attendu.size())));

    const QString absent = dossier.filePath(QStringLiteral("nulle/part.wav"));
    // The parent directory does not exist, so creation fails with a French message and no file is
    // left behind.
    EXPECT_TRUE(enregistreWav(absent, echantillons, 44100).startsWith(QStringLiteral("Impossible de créer")));
    EXPECT_FALSE(QFile::exists(absent));
}

// A disk too small for the sound: the error is said and the file that was
// there stays as it was.
TEST(Son, DisquePleinGardeLAncienFichier)
{
    QTemporaryDir dossier;
    TPetitDisque disque;
    // A 64 KiB disk is mounted over the directory. Without root the test is skipped.
    if (!disque.monte(dossier.path(), 64)) GTEST_SKIP() << "mounting a small disk needs root";
    const QString chemin = dossier.filePath(QStringLiteral("courbe.wav"));
    {
        QFile ancien(chemin);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ASSERT_EQ(ancien.write("ancien"), 6);
    }
    const auto echantillons = synthetiseNotes(troisNotes(), TReglagesSon{});
    // This makes sure the sound's samples alone are larger than the disk, so the write must fail
    // partway.
    ASSERT_GT(echantillons.size() * 2, 64u * 1024);
    EXPECT_TRUE(enregistreWav(chemin, echantillons, 44100).startsWith(QStringLiteral("Impossible d'écrire dans")));
    QFile relu(chemin);
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    // The file keeps its old six bytes, not a truncated WAV.
    EXPECT_EQ(relu.readAll(), QByteArray("ancien"));
}
