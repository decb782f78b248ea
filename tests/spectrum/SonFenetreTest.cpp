// The scanned spectrum heard in the main window, by the graph's keys: the
// overview from the readout's point, pause and resume on the same key, the
// walk's notes, the reference tones, a kept curve chosen, everything stopped,
// the summary in the status line, the sound written to a WAV file, and a
// computer without sound told once. What would have been played is
// recorded and measured.
#include "FenetreFixture.h"
#include "MesuresSon.h"
#include "SortieSonEnregistree.h"

#include "graph/TVueGraphe.h"
#include "widgets/TActionsSon.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <cmath>

namespace {

class SonFenetre : public FenetreFixture {
protected:
    void SetUp() override
    {
        FenetreFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        FenetreFixture::TearDown();
    }

    // A scanned spectrum, and a recorder in place of the sound card.
    TActionsSon& scanne(bool muette = false)
    {
        ouvreFenetre();
        enregistreSpectre();
        sortie_ = new TSortieSonEnregistree(muette);
        TActionsSon& a = f().actionsSon();
        a.son().setSortie(std::unique_ptr<TSortieSon>(sortie_));
        a.boiteErreur = [this](QWidget*, const QString& t) { erreurs_ << t; };
        f().PaintBox1().setFocus();
        return a;
    }

    void touche(int cle, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(&f().PaintBox1(), static_cast<Qt::Key>(cle), mod);
        QApplication::processEvents();
    }

    double hauteurPremiereNote(const std::vector<std::int16_t>& s)
    {
        const auto notes = segmentsSonores(s, 40);
        return notes.empty() ? 0 : frequenceDominante(s, notes.front(), 44100, 150, 1000);
    }

    TSortieSonEnregistree* sortie_ = nullptr;
};

} // namespace

// Every item is in the graph's menu with its key.
TEST_F(SonFenetre, LesArticlesDuMenuEtLeursTouches)
{
    TActionsSon& a = scanne();
    const std::vector<std::pair<QAction*, QString>> attendus = {
        {a.EcouterItem, QStringLiteral("E")},          {a.ReferenceItem, QStringLiteral("H")},
        {a.ConserveeItem, QStringLiteral("Shift+E")}, {a.ArreterItem, QStringLiteral("S")},
        {a.ResumeItem, QStringLiteral("M")},           {a.EnregistrerItem, QStringLiteral("W")}};
    for (const auto& [action, cle] : attendus) {
        EXPECT_TRUE(f().menuGraphe().actions().contains(action)) << action->text().toStdString();
        EXPECT_EQ(action->shortcut().toString(), cle) << action->text().toStdString();
    }
}

// E plays the whole spectrum as notes, E again pauses, then resumes; S stops.
// The notes are the curve's: as many as the step allows, lowest where the
// spectrum is lowest.
TEST_F(SonFenetre, EcouterPauseRepriseEtArret)
{
    scanne();
    touche(Qt::Key_E);
    ASSERT_EQ(sortie_->joues.size(), 1u);
    EXPECT_EQ(f().statut(), QStringLiteral("Lecture de la courbe."));
    const auto& s = sortie_->joues[0];
    const auto notes = segmentsSonores(s, 20);
    const int n = f().graphe().nbrePoints;
    // A peak's bell rings over the silence after its note: up to four notes
    // then sound as one.
    EXPECT_LE(static_cast<int>(notes.size()), std::min(n, 100));
    EXPECT_GE(static_cast<int>(notes.size()), std::min(n, 100) - 20);
    EXPECT_NEAR(static_cast<double>(s.size() / 2) / 44100, std::min(3.0, 0.25 * n), 0.3);

    touche(Qt::Key_E);
    EXPECT_EQ(sortie_->appels.back(), QStringLiteral("suspend"));
    EXPECT_EQ(f().statut(), QStringLiteral("Son en pause."));
    touche(Qt::Key_E);
    EXPECT_EQ(sortie_->appels.back(), QStringLiteral("reprend"));
    touche(Qt::Key_S);
    EXPECT_EQ(sortie_->appels.back(), QStringLiteral("arrete"));
    EXPECT_EQ(f().statut(), QStringLiteral("Son arrêté."));
    EXPECT_FALSE(f().actionsSon().son().enCours());
    EXPECT_EQ(sortie_->joues.size(), 1u);
}

// Each step of the readout's walk plays its point's note; E then plays from
// that point, beginning with its note: within a semitone, since a scan has
// more points than the overview has notes, and a note stands for the
// points around it.
TEST_F(SonFenetre, LaMarcheDuLecteurJoueChaquePoint)
{
    scanne();
    touche(Qt::Key_Home);
    for (int k = 0; k < 5; ++k) touche(Qt::Key_Right);
    ASSERT_EQ(sortie_->joues.size(), 6u);
    for (const auto& joue : sortie_->joues) EXPECT_EQ(segmentsSonores(joue, 40).size(), 1u);
    const double note = hauteurPremiereNote(sortie_->joues.back());
    EXPECT_GT(note, 200);
    touche(Qt::Key_E);
    ASSERT_EQ(sortie_->joues.size(), 7u);
    EXPECT_EQ(f().statut(), QStringLiteral("Lecture de la courbe depuis le point lu."));
    EXPECT_NEAR(12 * std::log2(hauteurPremiereNote(sortie_->joues.back()) / note), 0, 1.05);
}

// The reference tones: three notes, the scale's bottom, middle and top.
TEST_F(SonFenetre, NotesDeReference)
{
    scanne();
    touche(Qt::Key_H);
    ASSERT_EQ(sortie_->joues.size(), 1u);
    const auto& s = sortie_->joues[0];
    const auto notes = segmentsSonores(s, 40);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_NEAR(frequenceDominante(s, notes[0], 44100, 150, 1000), 220, 1);
    EXPECT_NEAR(frequenceDominante(s, notes[1], 44100, 150, 1000), 440, 1);
    EXPECT_NEAR(frequenceDominante(s, notes[2], 44100, 150, 1000), 880, 2);
    EXPECT_TRUE(f().statut().startsWith(QStringLiteral("Notes de référence : A = "))) << f().statut().toStdString();
}

// A kept curve is chosen among the kept ones only; without any, the box
// says how to keep one.
TEST_F(SonFenetre, EcouterUneCourbeConservee)
{
    TActionsSon& a = scanne();
    QStringList proposees;
    a.choixCourbe = [&](QWidget*, const QStringList& noms, const std::vector<int>& indices) -> std::optional<int> {
        proposees = noms;
        return indices.back();
    };
    touche(Qt::Key_E, Qt::ShiftModifier);
    ASSERT_EQ(erreurs_.size(), 1);
    EXPECT_TRUE(erreurs_[0].startsWith(QStringLiteral("Aucune courbe conservée à écouter")));
    EXPECT_TRUE(sortie_->joues.empty());

    barre().AddBtn->click();
    QApplication::processEvents();
    touche(Qt::Key_E, Qt::ShiftModifier);
    ASSERT_EQ(proposees.size(), 1);
    ASSERT_EQ(sortie_->joues.size(), 1u);
    EXPECT_TRUE(f().statut().startsWith(QStringLiteral("Lecture de « "))) << f().statut().toStdString();
}

// M says the spectrum's shape in the status line, from its points.
TEST_F(SonFenetre, LeResumeDansLaLigneDEtat)
{
    scanne();
    touche(Qt::Key_M);
    const QString t = f().statut();
    const int n = f().graphe().nbrePoints;
    EXPECT_TRUE(t.startsWith(QStringLiteral("Spectre de "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(", %1 points, maximum A = ").arg(n))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ligne de base"))) << t.toStdString();
}

// W writes the curve's sound to the file chosen; a cancelled dialog writes
// nothing, a file that cannot be made is said.
TEST_F(SonFenetre, EnregistrerLeSon)
{
    TActionsSon& a = scanne();
    const QString chemin = dossier_.filePath(QStringLiteral("spectre.wav"));
    a.dialogueFichier = [](QWidget*) { return QString(); };
    touche(Qt::Key_W);
    EXPECT_FALSE(QFile::exists(chemin));

    a.dialogueFichier = [&](QWidget*) { return chemin; };
    touche(Qt::Key_W);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    EXPECT_TRUE(octets.startsWith("RIFF"));
    EXPECT_GT(octets.size(), 44100 * 4 / 2);
    EXPECT_TRUE(f().statut().startsWith(QStringLiteral("Son de la courbe enregistré dans "))) << f().statut().toStdString();

    a.dialogueFichier = [&](QWidget*) { return dossier_.filePath(QStringLiteral("absent/spectre.wav")); };
    touche(Qt::Key_W);
    ASSERT_FALSE(erreurs_.isEmpty());
    EXPECT_TRUE(erreurs_.back().startsWith(QStringLiteral("Impossible de créer"))) << erreurs_.back().toStdString();
    EXPECT_EQ(f().statut(), erreurs_.back());
}

// Without a sound output: E says so once; the walk and a second E do not
// say it again, and the summary still works.
TEST_F(SonFenetre, SansSortieSonLeDitUneFois)
{
    scanne(true);
    touche(Qt::Key_Home);
    touche(Qt::Key_Right);
    EXPECT_FALSE(f().statut().startsWith(QStringLiteral("Aucune sortie son")));
    touche(Qt::Key_E);
    EXPECT_EQ(f().statut(), QStringLiteral("Aucune sortie son sur cet ordinateur."));
    touche(Qt::Key_M);
    EXPECT_TRUE(f().statut().startsWith(QStringLiteral("Spectre de ")));
    touche(Qt::Key_E);
    EXPECT_TRUE(f().statut().startsWith(QStringLiteral("Spectre de ")));
}

// The sound settings are read from the settings file at start and written
// back on close.
TEST_F(SonFenetre, ReglagesLusEtEcrits)
{
    ecritIni(sectionPorts() + "[Son]\nFrequenceBasse=330\nTimbre=orgue\n");
    ouvreFenetre();
    EXPECT_EQ(f().actionsSon().son().reglages.frequenceBasse, 330);
    EXPECT_EQ(f().actionsSon().son().reglages.timbre, TTimbre::orgue);
    f().actionsSon().son().reglages.dureeTotale = 6;
    fenetre_.reset();
    const QByteArray ini = litIni();
    EXPECT_TRUE(ini.contains("DureeCourbe=6000")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("FrequenceBasse=330"));
}
