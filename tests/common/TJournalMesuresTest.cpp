// The measurement journal: what is written comes back, a record cut short
// or damaged is left out without losing the others, a process killed in the
// middle of its run leaves every point it wrote, and a journal another
// process holds is left alone.
#include "common/TJournalMesures.h"

#include "TPetitDisque.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <vector>


namespace {

// The helper program, journalling into dossier/nom until it is killed.
std::unique_ptr<QProcess> lanceEcrivain(const QString& dossier, const QString& nom, int points)
{
    auto ecrivain = std::make_unique<QProcess>();
    ecrivain->start(QStringLiteral(LUMKO_ESSAI_JOURNAL), {dossier, nom, QString::number(points)});
    EXPECT_TRUE(ecrivain->waitForStarted(5000));
    EXPECT_TRUE(ecrivain->waitForReadyRead(10000));
    EXPECT_EQ(ecrivain->readLine().trimmed(), "ecrit " + QByteArray::number(points));
    return ecrivain;
}

void tue(QProcess& ecrivain)
{
    ::kill(static_cast<pid_t>(ecrivain.processId()), SIGKILL);
    EXPECT_TRUE(ecrivain.waitForFinished(5000));
}

QByteArray contenuDe(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Journal : public ::testing::Test {
protected:
    QByteArray contenu() const { return contenuDe(journal_.chemin()); }
    QTemporaryDir dossier_;
    TJournalMesures journal_{dossier_.filePath(QStringLiteral("etat/lumko")), QStringLiteral("cinetique")};
};

TEST_F(Journal, CeQuiEstEcritRevient)
{
    ASSERT_TRUE(journal_.commence({{QStringLiteral("fenetre"), QStringLiteral("cinetique")},
                                   {QStringLiteral("pas"), QStringLiteral("2")}}));
    for (int k = 0; k < 5; ++k) journal_.ajoutePoint(k, {2.0 * k, 0.1 + 1.0 / 3.0 * k});
    journal_.ajouteRepere(4, QStringLiteral("ajout\tdu réactif\n\\fin"));
    const TCourbeJournal j = lisJournal(contenu());
    ASSERT_TRUE(j.valide);
    EXPECT_EQ(j.lignesIgnorees, 0);
    EXPECT_EQ(j.entete.value(QStringLiteral("pas")), QStringLiteral("2"));
    const TCourbeRejouee c = rejoue(j);
    ASSERT_EQ(c.nombre, 5);
    EXPECT_EQ(c.colonnes[0][4], 8.0);
    EXPECT_EQ(c.colonnes[1][4], 0.1 + 1.0 / 3.0 * 4) << "full precision";
    ASSERT_EQ(c.reperes.size(), 1U);
    EXPECT_EQ(c.reperes[0].texte, QStringLiteral("ajout\tdu réactif\n\\fin"));
    journal_.abandonne();
    EXPECT_FALSE(QFile::exists(journal_.chemin()));
}

// A record cut short by the crash goes; the damaged ones too; the rest stays.
TEST_F(Journal, UnJournalAbimeRendChaquePointComplet)
{
    QByteArray texte = "LUMKO-JOURNAL\t1\nen-tete\tfenetre\tspectre\n";
    for (int k = 0; k < 4; ++k) texte += "p\t" + QByteArray::number(k) + "\t" + QByteArray::number(500 + k) + "\t0.5\t0.3\n";
    texte += "p\t9999\t1\t2\t3\n";   // outside the vectors
    texte += "p\t4\tnan\t2\t3\n";    // not a number
    texte += "zzz\n\n";
    texte += "p\t4\t504\t0.5\t0.3\n";
    texte += "p\t5\t505\t0.5";       // cut short
    const TCourbeJournal j = lisJournal(texte);
    ASSERT_TRUE(j.valide);
    EXPECT_EQ(j.lignesIgnorees, 5);
    const TCourbeRejouee c = rejoue(j);
    EXPECT_EQ(c.nombre, 5);
    EXPECT_EQ(c.colonnes[0][4], 504.0);
    for (const QByteArray& rien : {QByteArray(), QByteArray("LUMKO"), QByteArray("\0\xff\n\n", 4),
                                   QByteArray("LUMKO-JOURNAL\t2\np\t0\t1\n")})
        EXPECT_FALSE(lisJournal(rien).valide);
}

// One point in two goes at a thinning, as in the window.
TEST_F(Journal, LEclaircissementSeRejoue)
{
    ASSERT_TRUE(journal_.commence({}));
    for (int k = 0; k < 7; ++k) journal_.ajoutePoint(k, {double(k), 10.0 * k});
    journal_.ajouteEclaircissement();
    journal_.ajoutePoint(3, {7.0, 70.0});
    const TCourbeRejouee c = rejoue(lisJournal(contenu()));
    ASSERT_EQ(c.nombre, 4);
    EXPECT_EQ(c.colonnes[0][1], 2.0);
    EXPECT_EQ(c.colonnes[0][2], 4.0);
    EXPECT_EQ(c.colonnes[0][3], 7.0);
}

// Killed without warning, as a power cut or a crash would: every point the
// process wrote is in its journal.
TEST_F(Journal, UnProcessusTueGardeSesPoints)
{
    for (const char* nom : {"spectre", "cinetique"}) {
        const auto ecrivain = lanceEcrivain(dossier_.path(), QString::fromLatin1(nom), 300);
        tue(*ecrivain);
        EXPECT_EQ(ecrivain->exitStatus(), QProcess::CrashExit);
        const TCourbeJournal j = lisJournalFichier(dossier_.filePath(QString::fromLatin1(nom) + TJournalMesures::suffixe));
        ASSERT_TRUE(j.valide) << nom;
        const TCourbeRejouee c = rejoue(j);
        EXPECT_EQ(c.nombre, 300) << nom;
        EXPECT_EQ(c.reperes.size(), QByteArray(nom) == "cinetique" ? 1U : 0U);
    }
}

// A second copy of the program, or one that could not tell it was not alone,
// must not wipe the run of the copy that is measuring: whatever it is asked,
// the journal stays as the writer left it, until the writer is gone.
TEST_F(Journal, UnJournalTenuParUnAutreProcessusResteIntact)
{
    const auto ecrivain = lanceEcrivain(dossier_.path(), QStringLiteral("spectre"), 200);
    TJournalMesures autre(dossier_.path(), QStringLiteral("spectre"));
    const QByteArray avant = contenuDe(autre.chemin());
    ASSERT_EQ(rejoue(lisJournal(avant)).nombre, 200);

    EXPECT_FALSE(autre.commence({{QStringLiteral("fenetre"), QStringLiteral("spectre")}}));
    EXPECT_TRUE(autre.tenuAilleurs());
    autre.ajoutePoint(0, {1.0, 2.0, 3.0});
    EXPECT_FALSE(autre.reprend());
    EXPECT_TRUE(autre.tenuAilleurs());
    autre.abandonne();
    EXPECT_TRUE(autre.tenuAilleurs());
    EXPECT_EQ(contenuDe(autre.chemin()), avant);

    // The kernel drops the lock with the process: the journal can be taken over.
    tue(*ecrivain);
    EXPECT_TRUE(autre.reprend());
    EXPECT_FALSE(autre.tenuAilleurs());
    autre.abandonne();
    EXPECT_FALSE(QFile::exists(autre.chemin()));
}

// The file a journal holds may have been renamed aside behind its back: a
// new curve then starts a new file, the renamed one keeps its points.
TEST_F(Journal, UnNouveauDebutNEcrasePasUnJournalRenomme)
{
    ASSERT_TRUE(journal_.commence({}));
    for (int k = 0; k < 3; ++k) journal_.ajoutePoint(k, {double(k), 1.0});
    const QString ailleurs = journal_.chemin() + QStringLiteral(".ecarte");
    ASSERT_TRUE(QFile::rename(journal_.chemin(), ailleurs));
    ASSERT_TRUE(journal_.commence({}));
    journal_.ajoutePoint(0, {9.0, 1.0});
    EXPECT_EQ(rejoue(lisJournalFichier(ailleurs)).nombre, 3);
    const TCourbeRejouee c = rejoue(lisJournal(contenu()));
    ASSERT_EQ(c.nombre, 1);
    EXPECT_EQ(c.colonnes[0][0], 9.0);
}

// A journal a session left and nobody brought back (the start-up question
// got no answer) is not wiped by the next curve: it is set aside, unless it
// holds no point.
TEST_F(Journal, UnJournalLaisseParUneAutreSessionEstMisDeCote)
{
    for (const int points : {3, 0}) {
        SCOPED_TRACE(points);
        QTemporaryDir dossier;
        {
            TJournalMesures precedent(dossier.path(), QStringLiteral("spectre"));
            ASSERT_TRUE(precedent.commence({}));
            for (int k = 0; k < points; ++k) precedent.ajoutePoint(k, {double(k), 1.0});
        }
        TJournalMesures suivant(dossier.path(), QStringLiteral("spectre"));
        ASSERT_TRUE(suivant.commence({}));
        suivant.ajoutePoint(0, {9.0, 1.0});
        ASSERT_TRUE(suivant.commence({}));
        EXPECT_EQ(rejoue(lisJournalFichier(suivant.chemin())).nombre, 0) << "its own curve is simply replaced";
        const QStringList ecartes =
            QDir(dossier.path()).entryList({QStringLiteral("*") + TJournalMesures::suffixeEcarte}, QDir::Files);
        ASSERT_EQ(ecartes.size(), points > 0 ? 1 : 0);
        if (points > 0) {
            EXPECT_EQ(rejoue(lisJournalFichier(dossier.filePath(ecartes[0]))).nombre, points);
        }
    }
}

// The program keeps its journals where they always were; a copy renamed on
// disk, which runs beside it, gets a folder of its own.
TEST(DossierJournaux, SuitLeTitreDuProgramme)
{
    const QString etat = qEnvironmentVariable("XDG_STATE_HOME");
    ASSERT_TRUE(QDir::isAbsolutePath(etat));
    const struct {
        QString titre;
        QString dossier;
    } cas[] = {
        {QStringLiteral("Lumko"), etat + QStringLiteral("/lumko")},
        {QString(), etat + QStringLiteral("/lumko")},
        {QStringLiteral("Lumko-copie"), etat + QStringLiteral("/lumko/Lumko-copie")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre.toStdString());
        EXPECT_EQ(TJournalMesures::dossierDuTitre(c.titre), c.dossier);
        TJournalMesures::fixeTitre(c.titre);
        EXPECT_EQ(TJournalMesures::dossierParDefaut(), c.dossier);
    }
    TJournalMesures::fixeTitre(QStringLiteral("Lumko"));

    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(TJournalMesures::dossierParDefaut(), QDir::homePath() + QStringLiteral("/.local/state/lumko"));
    qputenv("XDG_STATE_HOME", etat.toLocal8Bit());
}

} // namespace

// ---- A journal the disk does not take --------------------------------------

// What the journal told, in order.
struct TAvis {
    QStringList pannes;
    int reprises = 0;
    void ecoute(TJournalMesures& j)
    {
        j.surPanne = [this](const QString& raison) { pannes << raison; };
        j.surReprise = [this] { ++reprises; };
    }
};

// A folder that cannot be made (its parent is a file: as root, the only way
// to be refused) leaves no journal: told at the start, then made and written
// whole once it can be.
TEST_F(Journal, UnJournalQuiNePeutEtreCreeEstDitEtRattrape)
{
    const QString parent = dossier_.filePath(QStringLiteral("etat"));
    {
        QFile bouchon(parent);
        ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    }
    TAvis avis;
    avis.ecoute(journal_);
    EXPECT_FALSE(journal_.commence({{QStringLiteral("fenetre"), QStringLiteral("cinetique")}}));
    ASSERT_EQ(avis.pannes.size(), 1);
    EXPECT_EQ(avis.pannes[0], QStringLiteral("le dossier des journaux ne peut être créé"));
    for (int k = 0; k < 3; ++k) journal_.ajoutePoint(k, {double(k), 0.5});
    journal_.synchronise();
    EXPECT_EQ(avis.reprises, 0);
    ASSERT_TRUE(QFile::remove(parent));
    journal_.synchronise();
    EXPECT_EQ(avis.reprises, 1);
    EXPECT_EQ(rejoue(lisJournal(contenu())).nombre, 3);
    EXPECT_EQ(lisJournal(contenu()).entete.value(QStringLiteral("fenetre")), QStringLiteral("cinetique"));
}

// A real small file system that fills up in the middle of a record: the
// failure is told once, the records stay in memory, the cut record is never
// glued to the next one, and once there is room again the journal on disk is
// the whole curve. Needs root (mount); skipped otherwise.
TEST_F(Journal, UnPetitDisqueQuiSeRemplitRendLaCourbeEntiere)
{
    const QString montage = dossier_.filePath(QStringLiteral("petit"));
    ASSERT_TRUE(QDir().mkpath(montage));
    TPetitDisque disque;
    if (!disque.monte(montage, 64)) GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString remplissage = montage + QStringLiteral("/remplissage");
    {
        QFile plein(remplissage);
        ASSERT_TRUE(plein.open(QIODevice::WriteOnly));
        ASSERT_EQ(plein.write(QByteArray(56 * 1024, 'x')), 56 * 1024);
        ASSERT_TRUE(plein.flush());
    }
    TJournalMesures journal(montage, QStringLiteral("spectre"));
    TAvis avis;
    avis.ecoute(journal);
    ASSERT_TRUE(journal.commence({{QStringLiteral("fenetre"), QStringLiteral("spectre")}}));
    for (int k = 0; k < 300; ++k) journal.ajoutePoint(k, {400.0 + k / 3.0, 0.1 + k / 7.0, 0.3});
    journal.ajouteRepere(150, QStringLiteral("ajout"));
    journal.synchronise();
    ASSERT_EQ(avis.pannes, QStringList{QStringLiteral("le disque est plein")}) << "told once";
    EXPECT_FALSE(journal.protege());
    EXPECT_EQ(avis.reprises, 0) << "still full";
    ASSERT_TRUE(QFile::remove(remplissage));
    journal.synchronise();
    EXPECT_EQ(avis.reprises, 1);
    EXPECT_TRUE(journal.protege());
    journal.ajoutePoint(300, {500.0, 0.5, 0.3});
    const TCourbeJournal j = lisJournal(contenuDe(journal.chemin()));
    EXPECT_EQ(j.lignesIgnorees, 0);
    const TCourbeRejouee c = rejoue(j);
    EXPECT_EQ(c.nombre, 301);
    EXPECT_EQ(c.manquants, 0);
    EXPECT_EQ(c.reperes.size(), 1U);
    EXPECT_EQ(avis.pannes.size(), 1);
    journal.abandonne();
}

// ---- What recovery brings back ---------------------------------------------

// Only what was journaled, never a point made up for a hole.
TEST(JournalRejoue, SeulsLesPointsJournalisesReviennent)
{
    struct TCas {
        const char* nom;
        std::vector<int> indices;
        bool eclaircir;
        int nombre;
        int manquants;
        std::vector<double> abscisses;
    };
    const std::vector<TCas> cas = {
        {"entier", {0, 1, 2, 3}, false, 4, 0, {0, 1, 2, 3}},
        {"trou d'une seconde", {0, 1, 2, 6, 7}, false, 5, 3, {0, 1, 2, 6, 7}},
        {"0 à 9 puis 2000", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 2000}, false, 11, 1990, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 2000}},
        {"trou puis éclaircissement", {0, 1, 2, 3, 6, 7, 8, 9}, true, 4, 1, {0, 2, 6, 8}},
    };
    for (const TCas& c : cas) {
        QByteArray texte = "LUMKO-JOURNAL\t1\n";
        for (const int k : c.indices) texte += "p\t" + QByteArray::number(k) + '\t' + QByteArray::number(k) + "\t0.5\n";
        if (c.eclaircir) texte += "e\n";
        const TCourbeRejouee r = rejoue(lisJournal(texte));
        EXPECT_EQ(r.nombre, c.nombre) << c.nom;
        EXPECT_EQ(r.manquants, c.manquants) << c.nom;
        std::vector<double> abscisses(r.colonnes[0].begin(), r.colonnes[0].begin() + r.nombre);
        EXPECT_EQ(abscisses, c.abscisses) << c.nom;
        for (int i = 0; i < r.nombre; ++i)
            EXPECT_EQ(r.colonnes[1][static_cast<std::size_t>(i)], 0.5) << c.nom << ": never (0, 0)";
    }
}

// A journal taken over after a crash loses its cut record, so the next one
// starts on a line of its own.
TEST_F(Journal, UnJournalReprisPerdSonEnregistrementCoupe)
{
    ASSERT_TRUE(QDir().mkpath(dossier_.filePath(QStringLiteral("etat/lumko"))));
    {
        QFile f(journal_.chemin());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LUMKO-JOURNAL\t1\np\t0\t0\t0.5\np\t1\t1\t0.5\np\t2\t2");
    }
    ASSERT_TRUE(journal_.reprend());
    journal_.ajouteRepere(1, QStringLiteral("après"));
    const TCourbeJournal j = lisJournal(contenu());
    EXPECT_EQ(j.lignesIgnorees, 0);
    EXPECT_EQ(rejoue(j).nombre, 2);
    EXPECT_EQ(rejoue(j).reperes.size(), 1U);
}
