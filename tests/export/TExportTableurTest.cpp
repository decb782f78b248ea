// "Exporter pour tableur…" of both windows, chosen as a user chooses it:
// the file written in a real folder, read back by Lumko's own readers, the
// folder remembered, a cancel that changes nothing and a folder that
// refuses the file.
#include "FichiersEssai.h"
#include "GraphesExport.h"
#include "LocaleScope.h"

#include "app/BrancheCinetique.h"
#include "common/TFichierIni.h"
#include "export/FichierExport.h"
#include "export/TExportTableur.h"
#include "import/LectureSpectre.h"
#include "kinetics/TBandeauCinetique.h"
#include "kinetics/TBarreCinetique.h"
#include "kinetics/TCinetiqueForm.h"
#include "spectrum/TActionsReference.h"
#include "spectrum/TBarreSpectre.h"
#include "spectrum/TFormMain.h"
#include "widgets/TActionsImage.h"
#include "widgets/TSpinEdit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdlib>

#include <unistd.h>

namespace {

TLectureSpectre litTable(const QByteArray& octets)
{
    return lisTableur(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

// The file's lines as a spreadsheet gets them: after the byte-order mark,
// UTF-8, CR LF.
QStringList lignesDu(const QByteArray& octets)
{
    if (!octets.startsWith("\xEF\xBB\xBF")) return {};
    QStringList l = QString::fromUtf8(octets.mid(3)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// A folder no one may write in, root included: a read-only file system
// mounted on it for root, its write bits taken away for anyone else.
class TDossierProtege {
public:
    bool protege(const QString& dossier)
    {
        dossier_ = dossier;
        if (::geteuid() != 0) return QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner);
        monte_ = std::system(("mount -t tmpfs -o ro,size=64k tmpfs '" + QFile::encodeName(dossier) + "' 2>/dev/null")
                                 .constData()) == 0;
        return monte_;
    }
    ~TDossierProtege()
    {
        if (monte_)
            (void)std::system(("umount -l '" + QFile::encodeName(dossier_) + "'").constData());
        else if (!dossier_.isEmpty())
            QFile::setPermissions(dossier_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString dossier_;
    bool monte_ = false;
};

class ExportTableur : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        ASSERT_TRUE(QDir().mkpath(chemin(QStringLiteral("sortie"))));
        fenetre_ = std::make_unique<TFormMain>(TCheminsIni{ini_});
        tableur_.dialogue = [this](QWidget*, const QString& dossier) {
            dossiers_ << dossier;
            return reponse_;
        };
        tableur_.boiteErreur = [this](QWidget*, const QString& texte) { erreurs_ << texte; };
        tableur_.brancheSpectre(*fenetre_);
    }
    void TearDown() override { fenetre_.reset(); }

    QString chemin(const QString& nom) const { return dossier_.filePath(nom); }

    // The item chosen as a user does, and its queued handler run.
    static void choisit(QAction& item)
    {
        item.trigger();
        QCoreApplication::processEvents();
    }

    // Whether the item is offered as the menu opens.
    static bool offert(QMenu& menu, QAction& item)
    {
        menu.popup(QPoint(10, 10));
        const bool actif = menu.actions().contains(&item) && item.isEnabled();
        menu.hide();
        return actif;
    }

    QString dossierRetenu() const
    {
        return TFichierIni(TCheminsIni{ini_}).litChaine(TExportTableur::section, TExportTableur::cleDossier, QString());
    }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(QStringLiteral("lumko.ini"));
    LocaleScope francais_{LocaleScope::francais()};
    TExportTableur tableur_{TCheminsIni{ini_}};
    std::unique_ptr<TFormMain> fenetre_;
    QString reponse_;
    QStringList dossiers_, erreurs_;
};

// The current curve, a reference opened from a file and a kept curve, in one
// file named without its extension; then the current curve alone, which
// opens again as a reference curve, point for point.
TEST_F(ExportTableur, fenetrePrincipaleToutesLesCourbesPuisUneSeuleRouverte)
{
    TFormMain& f = *fenetre_;
    remplitSpectre(f.graphe(), {400, 401, 402, 403}, {0.1, 0.2, 0.3, 0.4});
    const QString reference = chemin(QStringLiteral("colorant.csv"));
    ecritFichierEssai(reference, "λ (nm);A\r\n401;0,5\r\n402;0,25\r\n403;0,125\r\n");
    ASSERT_EQ(f.actionsReference().ajouteFichiers({reference}), 1);
    Tdonnees gardee;
    gardee.X[0] = 402;
    gardee.A[0] = 1.5;
    gardee.nombre = 1;
    gardee.nom = QStringLiteral("Essai; dilué");
    f.graphe().AjouteReference(gardee);

    // Beside "Enregistrer l'image…" in the graph's menu, offered in both.
    const QList<QAction*> items = f.menuGraphe().actions();
    const qsizetype image = items.indexOf(f.actionsImage().EnregistreImageItem);
    ASSERT_GE(image, 0);
    ASSERT_LT(image + 1, items.size());
    EXPECT_EQ(items[image + 1], f.barre().TableurM);
    EXPECT_TRUE(offert(f.menuGraphe(), *f.barre().TableurM));
    EXPECT_TRUE(offert(*f.barre().SavePopupMenu, *f.barre().TableurM));

    reponse_ = chemin(QStringLiteral("sortie/mesures"));
    choisit(*f.barre().TableurM);
    const QString fichier = chemin(QStringLiteral("sortie/mesures.csv"));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'|').toStdString();
    const QByteArray octets = litFichierEssai(fichier);
    const QStringList l = lignesDu(octets);
    ASSERT_EQ(l.size(), 11) << octets.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("Lumko – spectres (absorbance)"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Date;")));
    EXPECT_EQ(l.mid(2, 4), QStringList({QStringLiteral("Plage;500 à 600 nm"), QStringLiteral("Vitesse;moyenne"),
                                        QStringLiteral("Courbes;Courbe courante;colorant;\"Essai; dilué\""),
                                        QString()}));
    EXPECT_EQ(l.mid(6), QStringList({QStringLiteral("λ (nm);Courbe courante;colorant;\"Essai; dilué\""),
                                     QStringLiteral("400;0,1;;"), QStringLiteral("401;0,2;0,5;"),
                                     QStringLiteral("402;0,3;0,25;1,5"), QStringLiteral("403;0,4;0,125;")}));
    const TLectureSpectre lu = litTable(octets);
    ASSERT_TRUE(lu.reussie()) << lu.erreur.message;
    EXPECT_EQ(lu.spectre->absorbance, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(f.statut(), TExportTableur::texteExporte.arg(fichier));
    EXPECT_EQ(dossiers_, QStringList{QString()});
    EXPECT_EQ(dossierRetenu(), chemin(QStringLiteral("sortie")));

    // From the graph's menu this time; the dialog opens where the last file went.
    f.graphe().listeDonnees.clear();
    reponse_ = chemin(QStringLiteral("sortie/seule.csv"));
    choisit(*f.barre().TableurM);
    EXPECT_EQ(dossiers_.last(), chemin(QStringLiteral("sortie")));
    ASSERT_EQ(f.actionsReference().ajouteFichiers({reponse_}), 1);
    ASSERT_EQ(f.graphe().listeDonnees.size(), 1U);
    const Tdonnees& rouverte = f.graphe().listeDonnees[0];
    EXPECT_EQ(rouverte.nom, QStringLiteral("seule"));
    ASSERT_EQ(rouverte.nombre, 4);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(rouverte.X[k], f.graphe().mondeX->valeur[k]) << k;
        EXPECT_EQ(rouverte.A[k], f.graphe().mondeAbs->valeur[k]) << k;
    }
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'|').toStdString();
}

// A cancelled dialog writes nothing and remembers nothing; a folder that
// refuses the file says so and keeps no trace of it; nothing on the graph,
// nothing offered.
TEST_F(ExportTableur, annulationDossierProtegeEtRienAExporter)
{
    TFormMain& f = *fenetre_;
    EXPECT_FALSE(offert(f.menuGraphe(), *f.barre().TableurM));
    EXPECT_FALSE(tableur_.exporte(f));
    EXPECT_EQ(erreurs_, QStringList{TExportTableur::texteRien});
    EXPECT_TRUE(dossiers_.isEmpty()) << "no dialog for nothing";
    erreurs_.clear();

    remplitSpectre(f.graphe(), {400, 401}, {0.1, 0.2});
    reponse_.clear();
    EXPECT_FALSE(tableur_.exporte(f));
    EXPECT_EQ(dossiers_.size(), 1);
    EXPECT_TRUE(erreurs_.isEmpty());
    EXPECT_EQ(dossierRetenu(), QString());
    EXPECT_TRUE(QDir(chemin(QStringLiteral("sortie"))).isEmpty());

    const QString protege = chemin(QStringLiteral("protege"));
    ASSERT_TRUE(QDir().mkpath(protege));
    TDossierProtege protection;
    if (!protection.protege(protege)) GTEST_SKIP() << "le dossier n'a pas pu être protégé en écriture";
    reponse_ = protege + QStringLiteral("/mesures.csv");
    const QString avant = f.statut();
    EXPECT_FALSE(tableur_.exporte(f));
    EXPECT_EQ(erreurs_,
              QStringList{messageEchecFichier(reponse_, QStringLiteral("le dossier est protégé en écriture"))});
    const auto tout = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_TRUE(QDir(protege).entryList(tout).isEmpty()) << "no file, no temporary file";
    EXPECT_EQ(f.statut(), avant);
}

// A run read back from its journal, its markers on their rows; the header
// says the run's own wavelength, not the one since typed for the next run;
// the run is not marked saved.
TEST_F(ExportTableur, cinetiqueEtSesReperesRelue)
{
    TCinetiqueForm& c = creeCinetique(*fenetre_, TCheminsIni{ini_});
    tableur_.brancheCinetique(c);
    TCourbeRejouee run;
    for (int k = 0; k < 12; ++k) {
        run.colonnes[0][static_cast<std::size_t>(k)] = 2.0 * k;
        run.colonnes[1][static_cast<std::size_t>(k)] = 0.05 * k;
    }
    run.nombre = 12;
    run.reperes = {{4, QStringLiteral("ajout de soude")}, {5, QStringLiteral("agitation")}};
    c.restaureRun(run, {{QStringLiteral("lambda"), QStringLiteral("520")},
                        {QStringLiteral("pas"), QStringLiteral("2")},
                        {QStringLiteral("nombre"), QStringLiteral("120")},
                        {QStringLiteral("instantDebut"), QStringLiteral("0.5")}});
    c.bandeau().LambdaSE->setValue(600);

    const QList<QAction*> items = c.OscilloMenu().actions();
    const qsizetype image = items.indexOf(c.actionsImage().EnregistreImageItem);
    ASSERT_GE(image, 0);
    ASSERT_LT(image + 1, items.size());
    EXPECT_EQ(items[image + 1], c.barre().TableurM);

    reponse_ = chemin(QStringLiteral("sortie/cinetique"));
    choisit(*c.barre().TableurM);
    const QString fichier = chemin(QStringLiteral("sortie/cinetique.csv"));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'|').toStdString();
    const QByteArray octets = litFichierEssai(fichier);
    const QStringList l = lignesDu(octets);
    ASSERT_EQ(l.size(), 20) << octets.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("Lumko – cinétique (absorbance)"));
    EXPECT_EQ(l.mid(2, 8),
              QStringList({QStringLiteral("Longueur d'onde;520 nm"), QStringLiteral("Pas de temps;2 s"),
                           QStringLiteral("Début de la mesure;12:00:00"), QString(), QStringLiteral("t (s);A;Repère"),
                           QStringLiteral("0;0;"), QStringLiteral("2;0,05;"), QStringLiteral("4;0,1;ajout de soude")}));
    EXPECT_EQ(l[10], QStringLiteral("5;;agitation"));
    EXPECT_EQ(l[19], QStringLiteral("22;0,55;"));
    // Time and absorbance are the first two columns: the table reader takes
    // them, and leaves out the marker's row of its own.
    const TLectureSpectre lu = litTable(octets);
    ASSERT_TRUE(lu.reussie()) << lu.erreur.message;
    ASSERT_EQ(lu.spectre->lambda.size(), 12U);
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(lu.spectre->lambda[k], 2.0 * static_cast<double>(k));
        EXPECT_DOUBLE_EQ(lu.spectre->absorbance[k], 0.05 * static_cast<double>(k));
    }
    EXPECT_EQ(c.statut(), TExportTableur::texteExporte.arg(fichier));
    EXPECT_FALSE(c.run().DejaSauve);
}

} // namespace
