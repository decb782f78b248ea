// Files: the analysis program's code page, CR LF, the format by extension,
// and writes that never leave half a file.
#include "GraphesExport.h"

#include "export/CodePageAnsi.h"
#include "export/FichierExport.h"
#include "export/TConstanteDlg.h"
#include "export/TFormDDE.h"
#include "export/TSauvegarde.h"
#include "kinetics/TBarreCinetique.h"
#include "app/BrancheCinetique.h"
#include "kinetics/TCinetiqueForm.h"
#include "spectrum/TBarreSpectre.h"
#include "spectrum/TFormMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace {

// Reads the whole file, or returns an empty array when it can't be opened, so a missing file and
// an empty one look the same to the checks.
QByteArray contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only leaves the helper on failure; the calling test goes on, and
// the failure is still recorded.
void ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Each case pairs UTF-8 text with the bytes expected in the code page: a character with no byte
// there (λ, 日) becomes '?', and plain ASCII such as "A\t1" passes through unchanged.
TEST(CodePageAnsi, Windows1252)
{
    struct Cas {
        const char* texte;
        QByteArray octets;
    };
    const Cas cas[] = {
        {"λ", "\x3F"}, {"£", "\xA3"}, {"é", "\xE9"}, {"è", "\xE8"}, {"€", "\x80"},
        {"œ", "\x9C"}, {"’", "\x92"}, {"A\t1", "A\t1"}, {"日", "?"},
    };
    // The source text is streamed into the failure message, so a wrong case names itself.
    for (const Cas& c : cas) EXPECT_EQ(versCodePageAnsi(QString::fromUtf8(c.texte)), c.octets) << c.texte;
}

// Each test gets a fresh QTemporaryDir, removed with the fixture; chemin only builds paths inside
// it.
class Fichiers : public ::testing::Test {
protected:
    QString chemin(const QString& nom) const { return dossier_.filePath(nom); }
    QTemporaryDir dossier_;
};

TEST_F(Fichiers, CRLFApresChaqueLigneEtCodePage)
{
    const QString f = chemin(QStringLiteral("essai.txt"));
    // An empty return means success. The empty QString in the middle still yields a line, and the
    // last line also ends with CR LF, so the file holds three CR LF.
    ASSERT_EQ(ecritFichierExport(f, {QStringLiteral("£3 λ"), QString(), QStringLiteral("durée")}), QString());
    EXPECT_EQ(contenu(f), QByteArray("\xA3" "3 ?\r\n\r\ndur\xE9" "e\r\n"));
}

// A name that is a folder, a folder that does not exist, a disk that fills
// up: a French reason, and the previous file of that name untouched.
TEST_F(Fichiers, UnEchecNeLaissePasDeFichierAMoitie)
{
    ASSERT_TRUE(QDir().mkpath(chemin(QStringLiteral("dossier.tb3"))));
    EXPECT_EQ(ecritFichierExport(chemin(QStringLiteral("dossier.tb3")), {QStringLiteral("x")}),
              QStringLiteral("un dossier porte déjà ce nom"));
    EXPECT_EQ(ecritFichierExport(chemin(QStringLiteral("absent/essai.tb3")), {QStringLiteral("x")}),
              QStringLiteral("le dossier n'existe pas"));

    const QString f = chemin(QStringLiteral("essai.tb3"));
    ecrit(f, "ancien contenu\r\n");
    QStringList beaucoup;
    // 20000 lines of 19 characters plus CR LF come to 420000 bytes, far past the 4096-byte limit
    // set below, so the write must fail partway.
    for (int k = 0; k < 20000; ++k) beaucoup << QStringLiteral("800 0.123456 0.7522");
    // The disk is full past 4 KiB for this process.
    struct rlimit avant {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    // When a write passes RLIMIT_FSIZE, the default action of SIGXFSZ ends the process; ignoring
    // it makes the write fail with an error instead, which the code under test must report.
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit plein = avant;
    // Only the soft limit is lowered, so the saved limits can be restored afterwards.
    plein.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &plein), 0);
    const QString raison = ecritFichierExport(f, beaucoup);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signalAvant);
    EXPECT_EQ(raison, QStringLiteral("l'écriture a échoué (disque plein ?)"));
    EXPECT_EQ(contenu(f), QByteArray("ancien contenu\r\n"));
    // QDir::Files leaves out the "dossier.tb3" folder made above, so any extra entry would be a
    // leftover temporary file.
    EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files), QStringList{QStringLiteral("essai.tb3")})
        << "no temporary file left behind";
    EXPECT_EQ(messageEchecFichier(f, raison),
              QStringLiteral("Impossible d'enregistrer le fichier « %1 » : l'écriture a échoué (disque plein ?).").arg(f));
}

// Both windows' "vers fichier", with the save dialog answered by the test.
class SauvegardeFichiers : public Fichiers {
protected:
    // The ini file lives in the temporary folder. The file dialog and error box are replaced by
    // lambdas that record their arguments and answer with reponse_, so no modal window opens; they
    // are set before brancheSpectre.
    void SetUp() override
    {
        fenetre_ = std::make_unique<TFormMain>(chemin(QStringLiteral("lumko.ini")));
        remplitSpectre(fenetre_->graphe(), {800.0, 700.0, 600.0}, {0.1, 0.2, 0.3});
        sauvegarde_.dialogueFichier = [this](QWidget*, const QString& titre, const QString& suffixe) {
            titres_ << titre;
            suffixes_ << suffixe;
            return reponse_;
        };
        sauvegarde_.boiteErreur = [this](QWidget*, const QString& texte, const QString& detail) {
            erreurs_ << texte;
            details_ << detail;
        };
        sauvegarde_.brancheSpectre(*fenetre_);
        fenetre_->barre().FileM->setChecked(true);
    }
    // The window is destroyed here, while the temporary folder holding its ini file still exists.
    void TearDown() override { fenetre_.reset(); }

    // The run has 12 points, one every 2 s, with absorbance 1 until the last point at 0.5.
    TCinetiqueForm& cinetique()
    {
        auto* c = &creeCinetique(*fenetre_, chemin(QStringLiteral("lumko.ini")));
        remplitCinetique(c->Graphe(), {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22},
                         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5});
        sauvegarde_.brancheCinetique(*c);
        c->barre().FileM->setChecked(true);
        return *c;
    }

    TConstanteDlg constantes_;
    TFormDDE dde_;
    // dde_ and constantes_ are declared before sauvegarde_, so they are built before it receives
    // references to them.
    TSauvegarde sauvegarde_{dde_, constantes_};
    std::unique_ptr<TFormMain> fenetre_;
    QString reponse_;
    QStringList titres_, suffixes_, erreurs_, details_;
};

TEST_F(SauvegardeFichiers, LeFormatSuitLExtension)
{
    struct Cas {
        const char* nom;
        bool echange;
    };
    // The extension is matched without regard to case: .TB3 and .tb3 give the exchange format,
    // while no extension or .dat give the tab-separated table.
    for (const Cas c : {Cas{"essai.TB3", true}, Cas{"essai2.tb3", true}, Cas{"essai", false}, Cas{"essai.dat", false}}) {
        reponse_ = chemin(QString::fromUtf8(c.nom));
        fenetre_->SaveBtnClick();
        const QByteArray texte = contenu(reponse_);
        ASSERT_FALSE(texte.isEmpty()) << c.nom;
        EXPECT_EQ(texte.startsWith("MORVALEN TABRELIX WINDOWS 1.0\r\n"), c.echange) << c.nom;
        // The exchange file has 18 lines besides the 3 points, the table 4. The transmittance
        // written for A = 0.1 is 10^-0.1 ≈ 0.7943282.
        EXPECT_EQ(texte.count("\r\n"), c.echange ? 18 + 3 : 4 + 3) << c.nom;
        EXPECT_TRUE(texte.contains(c.echange ? "800 0.1 0.7943282\r\n" : "800\t0.1\t0.7943282\r\n")) << c.nom;
    }
    // first() is the answer to the first click, the .TB3 case.
    EXPECT_EQ(titres_.first(), QString()) << "the spectrum dialog has no title of its own";
    EXPECT_EQ(suffixes_.first(), QString());
    EXPECT_TRUE(erreurs_.isEmpty());
}

// A failed file says why, in the spectrum window's own words.
TEST_F(SauvegardeFichiers, UnFichierRateDitPourquoi)
{
    ASSERT_TRUE(QDir().mkpath(chemin(QStringLiteral("pris.tb3"))));
    reponse_ = chemin(QStringLiteral("pris.tb3"));
    fenetre_->SaveBtnClick();
    ASSERT_EQ(erreurs_.size(), 1);
    EXPECT_EQ(erreurs_[0], messageEchecFichier(reponse_, QStringLiteral("un dossier porte déjà ce nom")));
}

// A JCAMP-DX file without its non-finite points is saved, and the user is
// told how many were left out.
TEST_F(SauvegardeFichiers, JcampSansSesPointsNonFinisLeDit)
{
    // Index 1 is the 700 nm point; its absorbance becomes NaN, so only 2 points can be written.
    fenetre_->graphe().mondeAbs->valeur[1] = std::nan("");
    reponse_ = chemin(QStringLiteral("essai.jdx"));
    // The save still reports success; the left-out point is reported only through boiteErreur.
    EXPECT_TRUE(sauvegarde_.sauveFichier(*fenetre_));
    EXPECT_TRUE(contenu(reponse_).contains("##NPOINTS=2\r\n"));
    EXPECT_EQ(erreurs_, QStringList{messagePointsEcartes(reponse_, 1)});
    EXPECT_EQ(erreurs_[0], QStringLiteral("Le fichier « %1 » est enregistré sans un point dont la valeur n'est pas "
                                          "un nombre fini.").arg(reponse_));
    EXPECT_EQ(messagePointsEcartes(QStringLiteral("/tmp/a.jdx"), 3),
              QStringLiteral("Le fichier « /tmp/a.jdx » est enregistré sans 3 points dont la valeur n'est pas un "
                             "nombre fini."));
}

TEST_F(SauvegardeFichiers, CinetiqueDejaSauveSeulementQuandLeFichierEstEcrit)
{
    TCinetiqueForm& c = cinetique();
    // A folder already holds the chosen name, so this first save fails, and DejaSauve must stay
    // false.
    ASSERT_TRUE(QDir().mkpath(chemin(QStringLiteral("pris.TB3"))));
    reponse_ = chemin(QStringLiteral("pris.TB3"));
    c.SaveBtnClick();
    EXPECT_FALSE(c.run().DejaSauve);
    ASSERT_EQ(erreurs_.size(), 1);
    // The kinetics window gives its own short message and puts the path in the detail text.
    EXPECT_EQ(erreurs_[0], QStringLiteral("Erreur d'écriture du fichier"));
    EXPECT_TRUE(details_[0].contains(reponse_));
    EXPECT_EQ(titres_.last(), QStringLiteral("Sauvegarde données"));
    EXPECT_EQ(suffixes_.last(), QStringLiteral("TB3"));

    reponse_ = chemin(QStringLiteral("run.TB3"));
    c.SaveBtnClick();
    EXPECT_TRUE(c.run().DejaSauve);
    EXPECT_TRUE(c.FormatTB3);
    EXPECT_EQ(c.NomFichierData, reponse_);
    // A TB3 run file has 15 lines besides its 12 points.
    EXPECT_EQ(contenu(reponse_).count("\r\n"), 15 + 12);

    // DejaSauve is cleared so that the next check proves the .txt save sets it again.
    c.run().DejaSauve = false;
    reponse_ = chemin(QStringLiteral("run.txt"));
    c.SaveBtnClick();
    EXPECT_TRUE(c.run().DejaSauve);
    EXPECT_FALSE(c.FormatTB3);
    // The text file starts with a title in code-page bytes, then the column names, a unit line and
    // the tab-separated points.
    EXPECT_TRUE(contenu(reponse_).startsWith("Cin\xE9tique avec orvanne\r\nt\tA\r\ns\t\r\n0\t1\r\n"));
    EXPECT_EQ(c.Graphe().nbrePoints, 12) << "nothing is removed from the kinetics graph";
}

} // namespace
