// Every point of a scan is in the spectrum's journal as it comes; a new
// scan starts a new one; a curve handed over drops it.
#include "FenetreFixture.h"
#include "TPetitDisque.h"

#include "common/TJournalMesures.h"
#include "widgets/TSpinEdit.h"

#include <QTemporaryDir>

#include <cmath>

class JournalSpectre : public FenetreFixture {};

TEST_F(JournalSpectre, chaquePointDuSpectreEstJournalise)
{
    ouvreFenetre();
    enregistreSpectre();
    laissePasser();
    const QString chemin = f().journal().chemin();
    const TCourbeJournal j = lisJournalFichier(chemin);
    EXPECT_EQ(j.entete.value(QStringLiteral("debut")), QStringLiteral("500"));
    const TCourbeRejouee c = rejoue(j);
    const int n = f().graphe().nbrePoints;
    ASSERT_GT(n, 100);
    ASSERT_EQ(c.nombre, n);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ASSERT_EQ(c.colonnes[0][i], f().graphe().mondeX->valeur[i]) << k;
        ASSERT_EQ(c.colonnes[1][i], f().graphe().mondeAbs->valeur[i]) << k;
        ASSERT_EQ(c.colonnes[2][i], f().graphe().MondeTrans->valeur[i]) << k;
    }
    bool remis = false;
    f().exporte = [&] { return remis; };
    f().SaveBtnClick();
    EXPECT_TRUE(QFile::exists(chemin)) << "not handed over: kept";
    remis = true;
    f().SaveBtnClick();
    EXPECT_FALSE(QFile::exists(chemin));
}

// A curve read back from its journal brings back its range whole, whatever
// the range in the fields before: each end bounds the other, so the order in
// which they are set matters (200 to 300 nm once came back as 200 to 600).
TEST_F(JournalSpectre, laPlageDuJournalRevientEntiere)
{
    const struct {
        const char* reglages;
        int debut, fin;
    } cas[] = {
        {"", 200, 300},
        {"", 190, 1100},
        {"", 900, 1100},
        {"", 650, 760},
        {"", 450, 550},
        {"[Lambda]\nDebut=500\nFin=800\n", 200, 300},
        {"[Lambda]\nDebut=500\nFin=800\n", 900, 1000},
        {"[Lambda]\nDebut=190\nFin=1100\n", 600, 700},
        {"[Lambda]\nDebut=700\nFin=1100\n", 200, 300},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.reglages) + std::to_string(c.debut) + "-" + std::to_string(c.fin));
        fenetre_.reset();
        ecritIni(c.reglages + sectionPorts());
        ouvreFenetre();
        TCourbeRejouee courbe;
        courbe.nombre = 3;
        for (std::size_t k = 0; k < 3; ++k) courbe.colonnes[0][k] = c.fin - 10.0 * static_cast<double>(k);
        f().restaureSpectre(courbe, {{QStringLiteral("debut"), QString::number(c.debut)},
                                     {QStringLiteral("fin"), QString::number(c.fin)}});
        EXPECT_EQ(panneau().DebutSE->Value(), c.debut);
        EXPECT_EQ(panneau().FinSE->Value(), c.fin);
        EXPECT_EQ(panneau().DebutSE->MaxValue(), c.fin - 100);
        EXPECT_EQ(panneau().FinSE->MinValue(), c.debut + 100);
        f().journal().abandonne();
    }
}

// A scan brought back is an unsaved measurement like any other: it can be
// printed and saved, also after connecting and a new blank, and saving it
// drops its journal.
TEST_F(JournalSpectre, unSpectreRecupereSeSauveEtSImprime)
{
    ouvreFenetre();
    TCourbeRejouee courbe;
    courbe.nombre = 150;
    for (std::size_t k = 0; k < 150; ++k) {
        courbe.colonnes[0][k] = 700.0 - 2.0 * static_cast<double>(k);
        courbe.colonnes[1][k] = 0.01 * static_cast<double>(k);
        courbe.colonnes[2][k] = std::pow(10.0, -courbe.colonnes[1][k]);
    }
    ASSERT_TRUE(f().journal().commence({{QStringLiteral("fenetre"), QStringLiteral("spectre")}}));
    f().restaureSpectre(courbe, {{QStringLiteral("debut"), QStringLiteral("400")},
                                 {QStringLiteral("fin"), QStringLiteral("700")}});
    const auto sauvable = [this] { return barre().SaveBtn->isEnabled() && barre().PrintBtn->isEnabled(); };
    EXPECT_TRUE(sauvable()) << "at once";
    connecte();
    EXPECT_TRUE(sauvable()) << "connected";
    barre().BlancBtn->click();
    ASSERT_TRUE(mesure().BlancFait);
    EXPECT_TRUE(sauvable()) << "after a new blank";
    int exports = 0;
    f().exporte = [&exports] { return ++exports > 0; };
    barre().SaveBtn->click();
    EXPECT_EQ(exports, 1);
    EXPECT_FALSE(QFile::exists(f().journal().chemin()));
}

// The state folder on a small disk that is full: the user is told once, on
// the status line and in a box, while the scan goes on in memory; once there
// is room the journal is written whole, and the next start brings back
// exactly the points measured. Needs root (mount); skipped otherwise.
TEST_F(JournalSpectre, unDisquePleinPendantLeSpectreEstDitEtRienNEstPerdu)
{
    QTemporaryDir etat;
    TPetitDisque disque;
    if (!disque.monte(etat.path(), 64)) GTEST_SKIP() << "no tmpfs can be mounted here";
    const QByteArray avant = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(etat.path()));
    ouvreFenetre();
    qputenv("XDG_STATE_HOME", avant);
    const QString remplissage = etat.filePath(QStringLiteral("remplissage"));
    {
        QFile plein(remplissage);
        ASSERT_TRUE(plein.open(QIODevice::WriteOnly));
        ASSERT_EQ(plein.write(QByteArray(60 * 1024, 'x')), 60 * 1024);
    }
    enregistreSpectre();
    const int n = f().graphe().nbrePoints;
    ASSERT_GT(n, 100) << "the scan went on";
    ASSERT_EQ(erreurs_.size(), 1) << "told once";
    EXPECT_TRUE(erreurs_[0].startsWith(QStringLiteral("Journal impossible à écrire (le disque est plein)")))
        << erreurs_[0].toStdString();
    EXPECT_FALSE(f().journal().protege());

    ASSERT_TRUE(QFile::remove(remplissage));
    f().journal().synchronise();
    EXPECT_TRUE(f().journal().protege());
    EXPECT_EQ(f().statut(), TJournalMesures::texteProtegeANouveau);
    const TCourbeRejouee c = rejoue(lisJournalFichier(f().journal().chemin()));
    EXPECT_EQ(c.nombre, n) << "written whole";
    EXPECT_EQ(c.manquants, 0);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ASSERT_EQ(c.colonnes[0][i], f().graphe().mondeX->valeur[i]) << k;
        ASSERT_EQ(c.colonnes[1][i], f().graphe().mondeAbs->valeur[i]) << k;
    }
}
