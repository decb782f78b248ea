// At the next start: the journals a killed or unsaved session left are
// offered back into their windows, set aside, or left for the start after;
// those another process is writing are not the recovery's business.
#include "app/TRecuperation.h"

#include "common/TJournalMesures.h"
#include "app/BrancheCinetique.h"
#include "kinetics/TCinetiqueForm.h"
#include "spectrum/TFormMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <map>
#include <memory>
#include <vector>

namespace {

using Reponse = TRecuperation::Reponse;

class Recuperation : public ::testing::Test {
protected:
    void SetUp() override
    {
        TJournalMesures spectre(dossier_.path(), QStringLiteral("spectre"));
        spectre.commence({{QStringLiteral("fenetre"), QStringLiteral("spectre")},
                          {QStringLiteral("debut"), QStringLiteral("400")},
                          {QStringLiteral("fin"), QStringLiteral("700")}});
        for (int k = 0; k < 150; ++k) spectre.ajoutePoint(k, {700.0 - 2 * k, 0.01 * k, 0.5});
        TJournalMesures cinetique(dossier_.path(), QStringLiteral("cinetique"));
        cinetique.commence({{QStringLiteral("fenetre"), QStringLiteral("cinetique")},
                            {QStringLiteral("pas"), QStringLiteral("3")},
                            {QStringLiteral("nombre"), QStringLiteral("60")},
                            {QStringLiteral("lambda"), QStringLiteral("590")}});
        for (int k = 0; k < 40; ++k) cinetique.ajoutePoint(k, {3.0 * k, 1.5 - 0.01 * k});
        cinetique.ajouteRepere(30, QStringLiteral("ajout"));
        fenetre_ = std::make_unique<TFormMain>(dossier_.filePath(QStringLiteral("lumko.ini")));
    }

    TCinetiqueForm& ouvre()
    {
        if (cinetique_ == nullptr) cinetique_ = &creeCinetique(*fenetre_, dossier_.filePath(QStringLiteral("lumko.ini")));
        return *cinetique_;
    }

    // Asks once with this answer; how many times the question came.
    int propose(Reponse reponse)
    {
        int questions = 0;
        TRecuperation(dossier_.path()).propose(
            *fenetre_, [this]() -> TCinetiqueForm& { return ouvre(); },
            [&](const QString& detail) {
                ++questions;
                details_ << detail;
                return reponse;
            },
            [this](const QString& texte) { avis_ << texte; });
        return questions;
    }

    // Every file of the folder with its bytes.
    std::map<QString, QByteArray> fichiers() const
    {
        std::map<QString, QByteArray> contenus;
        const QDir dossier(dossier_.path());
        for (const QString& nom : dossier.entryList(QDir::Files)) {
            QFile f(dossier.filePath(nom));
            contenus[nom] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return contenus;
    }

    QTemporaryDir dossier_;
    std::unique_ptr<TFormMain> fenetre_;
    TCinetiqueForm* cinetique_ = nullptr;
    QStringList details_;
    QStringList avis_;
};

TEST_F(Recuperation, OuiRemetChaqueCourbeDansSaFenetre)
{
    EXPECT_EQ(propose(Reponse::oui), 1);
    const Tgraphe& s = fenetre_->graphe();
    ASSERT_EQ(s.nbrePoints, 150);
    EXPECT_EQ(s.mondeX->valeur[149], 402.0);
    EXPECT_TRUE(fenetre_->mesure().spectreFait) << "ready to be saved";
    EXPECT_EQ(fenetre_->mesure().iCourant, 150);
    ASSERT_NE(cinetique_, nullptr);
    EXPECT_EQ(cinetique_->Graphe().nbrePoints, 40);
    EXPECT_EQ(cinetique_->Graphe().mondeX->valeur[39], 117.0);
    ASSERT_EQ(cinetique_->Graphe().listeRepere.size(), 1U);
    EXPECT_EQ(cinetique_->Graphe().listeRepere[0].Text, QStringLiteral("ajout"));
    EXPECT_EQ(cinetique_->DeltatMesure(), 3);
    EXPECT_EQ(cinetique_->NbreMax(), 60);
    EXPECT_FALSE(cinetique_->run().DejaSauve);
    EXPECT_TRUE(QFile::exists(dossier_.filePath(QStringLiteral("cinetique.journal")))) << "not saved yet: kept";
}

TEST_F(Recuperation, NonMetLesJournauxDeCoteSansRienEffacer)
{
    EXPECT_EQ(propose(Reponse::non), 1);
    EXPECT_EQ(fenetre_->graphe().nbrePoints, 0);
    EXPECT_EQ(cinetique_, nullptr);
    const QStringList restants = QDir(dossier_.path()).entryList({QStringLiteral("*.journal*")}, QDir::Files);
    ASSERT_EQ(restants.size(), 2);
    for (const QString& n : restants) EXPECT_TRUE(n.endsWith(QStringLiteral(".ecarte"))) << n.toStdString();
    EXPECT_EQ(propose(Reponse::oui), 0) << "nothing left to offer";
}

// The program stopped, or the box closed, while it asked: nothing was
// decided, and the next start asks again.
TEST_F(Recuperation, SansReponseLesJournauxRestentPourLaProchaineFois)
{
    const auto avant = fichiers();
    EXPECT_EQ(propose(Reponse::sansReponse), 1);
    EXPECT_EQ(fichiers(), avant);
    EXPECT_EQ(fenetre_->graphe().nbrePoints, 0);
    EXPECT_EQ(cinetique_, nullptr);
    EXPECT_EQ(propose(Reponse::oui), 1);
    EXPECT_EQ(fenetre_->graphe().nbrePoints, 150);
}

// Another process is writing the journals (a copy of the program measuring
// into them): they are neither offered, nor set aside, nor removed, even the
// one without a point yet, whatever the answer would have been; once that
// process is gone, they are offered.
TEST_F(Recuperation, UnJournalTenuAilleursNEstNiTouchNiPropose)
{
#ifndef LUMKO_ESSAI_JOURNAL
    GTEST_SKIP() << "le programme d'essai des journaux n'est pas construit";
#else
    const struct {
        QString nom;
        int points;
    } ecrits[] = {{QStringLiteral("spectre"), 120}, {QStringLiteral("cinetique"), 0}};
    std::vector<std::unique_ptr<QProcess>> ecrivains;
    for (const auto& e : ecrits) {
        auto& ecrivain = ecrivains.emplace_back(std::make_unique<QProcess>());
        ecrivain->start(QStringLiteral(LUMKO_ESSAI_JOURNAL), {dossier_.path(), e.nom, QString::number(e.points)});
        ASSERT_TRUE(ecrivain->waitForStarted(5000));
        ASSERT_TRUE(ecrivain->waitForReadyRead(10000));
    }
    const auto avant = fichiers();
    for (const Reponse reponse : {Reponse::non, Reponse::oui}) EXPECT_EQ(propose(reponse), 0);
    EXPECT_TRUE(TRecuperation(dossier_.path()).journaux().isEmpty());
    EXPECT_EQ(fichiers(), avant);

    for (auto& ecrivain : ecrivains) {
        ::kill(static_cast<pid_t>(ecrivain->processId()), SIGKILL);
        ASSERT_TRUE(ecrivain->waitForFinished(5000));
    }
    EXPECT_EQ(TRecuperation(dossier_.path()).journaux(), QStringList{dossier_.filePath(QStringLiteral("spectre.journal"))});
    EXPECT_FALSE(QFile::exists(dossier_.filePath(QStringLiteral("cinetique.journal")))) << "no point: removed";
#endif
}

// A journal that is not one is set aside; one without a point goes.
TEST_F(Recuperation, JournauxVidesOuEtrangers)
{
    QFile etranger(dossier_.filePath(QStringLiteral("spectre.journal")));
    ASSERT_TRUE(etranger.open(QIODevice::WriteOnly | QIODevice::Truncate));
    etranger.write("pas un journal\n");
    etranger.close();
    ASSERT_TRUE(QFile::remove(dossier_.filePath(QStringLiteral("cinetique.journal"))));
    {
        TJournalMesures vide(dossier_.path(), QStringLiteral("cinetique"));
        vide.commence({{QStringLiteral("fenetre"), QStringLiteral("cinetique")}});
    }
    EXPECT_TRUE(TRecuperation(dossier_.path()).journaux().isEmpty());
    const QStringList restants = QDir(dossier_.path()).entryList(QDir::Files);
    EXPECT_EQ(restants.filter(QStringLiteral(".ecarte")).size(), 1);
    EXPECT_FALSE(restants.contains(QStringLiteral("cinetique.journal")));
}

// What comes back is only what was journaled, and the question says how much
// and whether anything is missing; a journal that cannot be read is set
// aside and said.
TEST_F(Recuperation, CeQuiRevientEstCeQuiAEteJournalise)
{
    struct TCas {
        const char* nom;
        QByteArray contenu;
        int points;      // brought back into the window, -1: nothing offered
        QString detail;  // the question's line for the spectrum
        bool illisible;
    };
    QByteArray trou = "LUMKO-JOURNAL\t1\nen-tete\tfenetre\tspectre\n";
    for (int k = 0; k < 10; ++k) trou += "p\t" + QByteArray::number(k) + "\t" + QByteArray::number(500 + k) + "\t0.5\t0.3\n";
    trou += "p\t2000\t900\t0.5\t0.3\n";
    QByteArray coupe = "LUMKO-JOURNAL\t1\nen-tete\tfenetre\tspectre\n";
    for (int k = 0; k < 84; ++k) coupe += "p\t" + QByteArray::number(k) + "\t" + QByteArray::number(500 + k) + "\t0.5\t0.3\n";
    coupe += "p\t84\t58";
    const std::vector<TCas> cas = {
        {"trou", trou, 11, QStringLiteral("Spectre : 11 points (1990 points manquants)."), false},
        {"enregistrement coupé", coupe, 84, QStringLiteral("Spectre : 84 points (journal incomplet)."), false},
        {"illisible", QByteArray("\0\0\0\0", 4), -1, QString(), true},
    };
    ASSERT_TRUE(QFile::remove(dossier_.filePath(QStringLiteral("cinetique.journal"))));
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre_ = std::make_unique<TFormMain>(dossier_.filePath(QStringLiteral("lumko.ini")));
        details_.clear();
        avis_.clear();
        {
            QFile f(dossier_.filePath(QStringLiteral("spectre.journal")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.contenu);
        }
        EXPECT_EQ(propose(Reponse::oui), c.points < 0 ? 0 : 1);
        if (c.points >= 0) {
            ASSERT_EQ(details_.size(), 1);
            EXPECT_EQ(details_[0], c.detail);
            const Tgraphe& g = fenetre_->graphe();
            ASSERT_EQ(g.nbrePoints, c.points);
            for (int k = 0; k < g.nbrePoints; ++k)
                EXPECT_NE(g.mondeX->valeur[static_cast<std::size_t>(k)], 0.0) << "point " << k << " made up";
            EXPECT_TRUE(fenetre_->statut().contains(c.detail)) << fenetre_->statut().toStdString();
            fenetre_->journal().abandonne();
        }
        ASSERT_EQ(avis_.size(), c.illisible ? 1 : 0);
        if (c.illisible) {
            const QStringList ecartes = QDir(dossier_.path()).entryList({QStringLiteral("spectre.journal.*.ecarte")});
            ASSERT_EQ(ecartes.size(), 1);
            EXPECT_TRUE(avis_[0].contains(ecartes[0])) << avis_[0].toStdString();
        }
    }
}

// Kept curves are journaled with the rest and come back with their names, in
// their order, the current curve's copy still known as such; a list cut by
// the crash leaves the one before it.
TEST_F(Recuperation, LesCourbesConserveesReviennent)
{
    TFormMain& f = *fenetre_;
    Tgraphe& g = f.graphe();
    g.nbrePoints = 3;
    for (std::size_t k = 0; k < 3; ++k) {
        g.mondeX->valeur[k] = 600.0 + static_cast<double>(k);
        g.mondeAbs->valeur[k] = 0.2;
    }
    g.AjouteReference({g.mondeX->valeur, g.mondeAbs->valeur, g.MondeTrans->valeur, 3, QStringLiteral("étalon")});
    g.AddCourbeCourante();
    f.journaliseConservees();
    // As the window left it, in the folder this recovery looks in.
    const QString chemin = dossier_.filePath(QStringLiteral("conservees.journal"));
    ASSERT_TRUE(QFile::copy(f.journalConservees().chemin(), chemin));
    f.journalConservees().abandonne();
    {
        QFile journal(chemin);
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write("g\nc\tà moitié\np\t0\t1\t2\t3\n"); // a later list the crash cut short
    }
    fenetre_ = std::make_unique<TFormMain>(dossier_.filePath(QStringLiteral("lumko.ini")));
    EXPECT_EQ(propose(Reponse::oui), 1);
    ASSERT_EQ(details_.size(), 1);
    EXPECT_TRUE(details_[0].contains(QStringLiteral("Courbes conservées : 2."))) << details_[0].toStdString();
    const Tgraphe& h = fenetre_->graphe();
    ASSERT_EQ(h.listeDonnees.size(), 2U);
    EXPECT_EQ(h.listeDonnees[0].nom, QStringLiteral("étalon"));
    EXPECT_EQ(h.listeDonnees[1].nombre, 3);
    EXPECT_EQ(h.listeDonnees[1].X[2], 602.0);
    EXPECT_TRUE(h.dataSaved) << "the spectrum came back: the last kept curve is its copy";
}

} // namespace
