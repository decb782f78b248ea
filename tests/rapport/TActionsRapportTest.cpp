// The report's road: a cancel at any step changes nothing, a PDF that
// cannot be written says why and leaves no half file, the names and the
// folder come back, and no box opens while the link is in a command.
#include "RapportEssai.h"
#include "Attente.h"
#include "TPetitDisque.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QTimer>

#include <unistd.h>

namespace {

class ActionsRapport : public RapportEssai {
protected:
    void SetUp() override
    {
        RapportEssai::SetUp();
        prepareSpectre();
        contenu_.genre = QStringLiteral("Spectre");
        ecritFichierEssai(ini_, iniAvant);
    }

    // The folder's files but the settings.
    QStringList fichiers(const QString& dossier) const
    {
        QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        noms.removeAll(QStringLiteral("lumko.ini"));
        return noms;
    }

    static inline const QByteArray iniAvant =
        "[Rapport]\nTitre=Hier\nOperateur=Pierre\nEchantillon=Eau\nCommentaire=\nDestination=imprimante\n";
};

struct CasAnnulation {
    const char* nom;
    bool dialogue;
    TDestinationRapport destination;
};

class Annulation : public ActionsRapport, public ::testing::WithParamInterface<CasAnnulation> {};

TEST_P(Annulation, annulerNeChangeRien)
{
    const TRectangle courbe = g_.LimiteCourbe;
    if (GetParam().dialogue) {
        demande_ = demandePdf();
        demande_->destination = GetParam().destination;
    }
    chemin_.clear();      // the save dialog cancelled
    imprimePdf_.clear();  // the print dialog cancelled
    EXPECT_FALSE(actions().RapportClick());
    ASSERT_EQ(departs_.size(), 1u);
    EXPECT_EQ(departs_[0].noms.titre, QStringLiteral("Hier")) << "the last names offered";
    EXPECT_EQ(departs_[0].noms.operateur, QStringLiteral("Pierre"));
    EXPECT_EQ(litFichierEssai(ini_), iniAvant);
    EXPECT_TRUE(fichiers(dossier_.path()).isEmpty());
    EXPECT_TRUE(erreurs_.isEmpty());
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(g_.canvas, &ecran_);
    EXPECT_EQ(g_.LimiteCourbe, courbe);
}

INSTANTIATE_TEST_SUITE_P(Etapes, Annulation,
                         ::testing::Values(CasAnnulation{"dialogue", false, TDestinationRapport::pdf},
                                           CasAnnulation{"impression", true, TDestinationRapport::imprimante},
                                           CasAnnulation{"enregistrement", true, TDestinationRapport::pdf}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasEchec {
    const char* nom;
    const char* fichier;   // under the test's folder
    const char* raison;
};

class EchecPdf : public ActionsRapport, public ::testing::WithParamInterface<CasEchec> {};

// The box names the file and why; the settings keep the last report's
// names, and a file already there stays whole.
TEST_P(EchecPdf, unPdfQuiNePeutEtreEcritLeDit)
{
    const CasEchec& cas = GetParam();
    const QString lieu = dossier_.filePath(QStringLiteral("lieu"));
    ASSERT_TRUE(QDir().mkpath(lieu));
    TPetitDisque disque;
    const QByteArray ancien(2048, 'x');
    if (std::string(cas.nom) == "disquePlein") {
        if (!disque.monte(lieu, 16)) GTEST_SKIP() << "a small file system needs root";
        ecritFichierEssai(QDir(lieu).filePath(QStringLiteral("rapport.pdf")), ancien);
    }
    if (std::string(cas.nom) == "dossierProtege") {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
        ASSERT_TRUE(QFile::setPermissions(lieu, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    if (std::string(cas.nom) == "dossierDeCeNom") {
        ASSERT_TRUE(QDir().mkpath(QDir(lieu).filePath(QStringLiteral("rapport.pdf"))));
    }
    chemin_ = QDir(lieu).filePath(QString::fromUtf8(cas.fichier));
    demande_ = demandePdf();
    EXPECT_FALSE(actions().RapportClick());
    EXPECT_EQ(erreurs_, QStringList{QStringLiteral("Impossible d'enregistrer le rapport « %1 » : %2.")
                                        .arg(QDir::toNativeSeparators(chemin_), QString::fromUtf8(cas.raison))});
    EXPECT_EQ(litFichierEssai(ini_), iniAvant);
    EXPECT_TRUE(messages_.isEmpty());
    if (std::string(cas.nom) == "disquePlein") {
        EXPECT_EQ(fichiers(lieu), QStringList{QStringLiteral("rapport.pdf")}) << "no half-written file beside it";
        EXPECT_EQ(litFichierEssai(chemin_), ancien);
    }
    QFile::setPermissions(lieu, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, EchecPdf,
    ::testing::Values(CasEchec{"dossierAbsent", "absent/rapport.pdf", "le dossier n'existe pas"},
                      CasEchec{"dossierDeCeNom", "rapport.pdf", "un dossier porte déjà ce nom"},
                      CasEchec{"dossierProtege", "rapport.pdf", "le fichier ne peut être créé"},
                      CasEchec{"disquePlein", "rapport.pdf", "l'écriture a échoué (disque plein ?)"}),
    [](const auto& info) { return std::string(info.param.nom); });

// What went out comes back in the next dialog, the settings file's other
// lines kept; the save dialog proposes the last folder and the title as the
// file's name, and a name typed without an extension gets ".pdf".
TEST_F(ActionsRapport, lesNomsEtLeDossierReviennent)
{
    ecritFichierEssai(ini_, "[Lambda]\nDebut=400\n");
    const QString lieu = dossier_.filePath(QStringLiteral("cahier"));
    ASSERT_TRUE(QDir().mkpath(lieu));
    chemin_ = QDir(lieu).filePath(QStringLiteral("séance 3"));
    demande_ = demandePdf(QStringLiteral("TP 3 : bleu/jaune"));
    ASSERT_TRUE(actions().RapportClick()) << erreurs_.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(chemin_ + QStringLiteral(".pdf")));

    actions_.reset();
    demande_.reset();
    actions().RapportClick();
    ASSERT_EQ(departs_.size(), 2u);
    const TDemandeRapport& offerte = departs_[1];
    EXPECT_EQ(offerte.noms.titre, QStringLiteral("TP 3 : bleu/jaune"));
    EXPECT_EQ(offerte.noms.operateur, QStringLiteral("Marie Curie"));
    EXPECT_EQ(offerte.noms.echantillon, QStringLiteral("E131 dilué"));
    EXPECT_EQ(offerte.noms.commentaire, QStringLiteral("cuve de 1 cm, 20 °C"));
    EXPECT_EQ(offerte.destination, TDestinationRapport::pdf);
    EXPECT_EQ(actions().proposition(offerte.noms), QDir(lieu).filePath(QStringLiteral("TP 3 - bleu-jaune.pdf")));
    EXPECT_TRUE(litFichierEssai(ini_).startsWith("[Lambda]")) << "the file's other lines kept";
    EXPECT_TRUE(litFichierEssai(ini_).contains("Debut=400"));
}

// Triggered while the link is in a command, the dialog waits for its end;
// a command that does not end in time leaves a word on the status line and
// no box.
TEST_F(ActionsRapport, aucuneBoitePendantUneCommande)
{
    int demandes = 0;
    occupe_ = [&demandes] { return ++demandes < 4; };
    actions().RapportItem->trigger();
    EXPECT_TRUE(departs_.empty()) << "queued: not inside whoever triggered it";
    ASSERT_TRUE(attendQue([this] { return !departs_.empty(); }, 5000));
    EXPECT_EQ(demandes, 4);

    occupe_ = [] { return true; };
    actions().attenteMaxMs = 200;
    actions().RapportItem->trigger();
    ASSERT_TRUE(attendQue([this] { return !messages_.isEmpty(); }, 5000));
    EXPECT_EQ(messages_, QStringList{TActionsRapport::texteMesureEnCours});
    EXPECT_EQ(departs_.size(), 1u);
}

// In the graph's menu, with its help, and Ctrl+P in the window.
TEST_F(ActionsRapport, articleDuMenu)
{
    QAction* item = actions().RapportItem;
    EXPECT_EQ(item->text(), QStringLiteral("Rapport…"));
    EXPECT_TRUE(menu_.actions().contains(item));
    EXPECT_TRUE(fenetre_.actions().contains(item));
    EXPECT_EQ(item->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_FALSE(item->toolTip().isEmpty());
}

// The system's print dialog and the save dialog themselves, closed without
// an answer: nothing printed, nothing written, nothing remembered. The save
// dialog opens on the last folder with the title as the file's name.
TEST_F(ActionsRapport, lesVraiesBoitesFermeesSansReponse)
{
    const QString lieu = dossier_.filePath(QStringLiteral("cahier"));
    ASSERT_TRUE(QDir().mkpath(lieu));
    ecritFichierEssai(ini_, iniAvant + "Dossier=" + lieu.toUtf8() + "\n");
    const QByteArray avant = litFichierEssai(ini_);
    boitesReelles_ = true;
    QStringList vues;
    const auto fermeLaBoite = [&vues] {
        QTimer::singleShot(0, [&vues] {
            QWidget* boite = QApplication::activeModalWidget();
            if (auto* pdf = qobject_cast<QFileDialog*>(boite))
                vues << QStringLiteral("fichier %1 %2").arg(pdf->directory().absolutePath(), pdf->selectedFiles().value(0));
            else if (qobject_cast<QPrintDialog*>(boite) != nullptr)
                vues << QStringLiteral("impression");
            if (boite != nullptr) boite->close();
        });
    };
    for (TDestinationRapport destination : {TDestinationRapport::imprimante, TDestinationRapport::pdf}) {
        demande_ = demandePdf(QStringLiteral("TP 4"));
        demande_->destination = destination;
        fermeLaBoite();
        EXPECT_FALSE(actions().RapportClick());
    }
    EXPECT_EQ(vues, (QStringList{QStringLiteral("impression"),
                                 QStringLiteral("fichier %1 %2").arg(lieu, QDir(lieu).filePath(QStringLiteral("TP 4.pdf")))}));
    EXPECT_EQ(litFichierEssai(ini_), avant);
    EXPECT_TRUE(fichiers(lieu).isEmpty());
    EXPECT_TRUE(erreurs_.isEmpty());
}

} // namespace
