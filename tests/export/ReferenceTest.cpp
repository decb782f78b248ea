// Files Lumko writes open back as reference curves with the same points, in
// whichever direction they were scanned and whatever the locale; a kinetics
// file is refused; a reference is compared, printed and sent like any kept
// curve.
#include "GraphesExport.h"
#include "LocaleScope.h"

#include "Attente.h"
#include "SortieEssais.h"
#include "export/EchangeCinetique.h"
#include "export/EchangeJcamp.h"
#include "export/EchangeSpectre.h"
#include "export/FichierExport.h"
#include "graph/Couleurs.h"
#include "graph/ImagesGraphe.h"
#include "graph/TServicesImpression.h"
#include "graph/TSurfaceEnregistreuse.h"
#include "import/ChargementReference.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The values index the extension array in the round-trip test, so this order must stay tb3, txt,
// jdx.
enum class TFormat { tb3, txt, jdx };

// nom names the test instance and goes into the file name; descendant chooses the direction of the
// scan.
struct CasAllerRetour {
    const char* nom;
    TFormat format;
    bool descendant;
};

// The comment carries é, £ and & to test each writer's encoding. In JCAMP-DX it becomes "etalon ?
// & 3".
const TContexteExport contexte{QStringLiteral("/usr/bin/lumko"), QStringLiteral("étalon £ & 3"),
                               QStringLiteral("12/12/2026 20:15:00")};

// 401 points of a band with values of every size, from 1e-5 (written in
// scientific notation) to nearly 3, and digits down to the seventh.
void remplitBalayage(Tgraphe& g, bool descendant)
{
    std::vector<double> lambdas;
    std::vector<double> absorbances;
    for (int k = 0; k <= 400; ++k) {
        // k from 0 to 400 by 0.75 nm covers 500 to 800 nm, in either direction.
        const double l = descendant ? 800 - 0.75 * k : 500 + 0.75 * k;
        lambdas.push_back(l);
        // Point 7 gets a tiny value so that a number in scientific notation is written and read
        // back.
        absorbances.push_back(k == 7 ? 1.234567e-5 : 2.9 * std::exp(-std::pow((l - 640.3) / 37.1, 2)) + 0.0123456789);
    }
    remplitSpectre(g, lambdas, absorbances);
}

// Builds the lines of one format from the same graph and context.
QStringList lignes(TFormat format, const Tgraphe& g)
{
    switch (format) {
    case TFormat::tb3: return fichierEchangeSpectre(g, contexte);
    case TFormat::txt: return ecritTableur(g, contexte);
    case TFormat::jdx: return fichierJcampSpectre(g, contexte, QString()).lignes;
    }
    return {};
}

// The tolerance is relative to the larger magnitude: at 640.3 it allows 3.84e-4. The 1e-300 term
// lets two zeros compare equal.
bool procheA7Chiffres(double a, double b)
{
    return std::abs(a - b) <= 6e-7 * std::max(std::abs(a), std::abs(b)) + 1e-300;
}

class AllerRetour : public ::testing::TestWithParam<CasAllerRetour> {};

TEST_P(AllerRetour, lesMemesPointsAuxChiffresEcritsPres)
{
    const CasAllerRetour& c = GetParam();
    // The French locale checks that readers and writers don't depend on the decimal separator.
    LocaleScope francais(LocaleScope::francais());
    Tgraphe g;
    remplitBalayage(g, c.descendant);
    QTemporaryDir dossier;
    const char* extension[] = {"tb3", "txt", "jdx"};
    const QString chemin =
        dossier.filePath(QStringLiteral("étalon %1.%2").arg(QLatin1String(c.nom), QLatin1String(extension[int(c.format)])));
    ASSERT_EQ(ecritFichierExport(chemin, lignes(c.format, g)), QString());

    const TReferenceChargee lue = chargeReference(chemin);
    ASSERT_TRUE(lue.courbe) << lue.erreur.toStdString();
    // All 401 points lie between 190 and 1100 nm and are fewer than 2001, so no remark is
    // expected.
    EXPECT_TRUE(lue.remarques.isEmpty()) << lue.remarques.join(u'\n').toStdString();
    const Tdonnees& r = *lue.courbe;
    // A JCAMP-DX file is named after its title and its origin, which Lumko
    // writes from the page's comment (in ASCII) and from its own name.
    EXPECT_EQ(r.nom, c.format == TFormat::jdx ? QStringLiteral("etalon ? & 3 — Lumko")
                                              : QStringLiteral("étalon %1").arg(QLatin1String(c.nom)));
    const int n = g.nbrePoints;
    ASSERT_EQ(r.nombre, n);
    // JCAMP-DX is written by increasing wavelength; Lumko's own files keep
    // the scan's order.
    std::vector<int> ordre(static_cast<std::size_t>(n));
    std::iota(ordre.begin(), ordre.end(), 0);
    // ordre maps each point read back to its source index; only a descending scan saved as
    // JCAMP-DX comes back reversed.
    if (c.format == TFormat::jdx && c.descendant) std::reverse(ordre.begin(), ordre.end());
    for (int j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(ordre[static_cast<std::size_t>(j)]);
        const auto i = static_cast<std::size_t>(j);
        ASSERT_TRUE(procheA7Chiffres(r.X[i], g.mondeX->valeur[k])) << j << ": " << r.X[i];
        ASSERT_TRUE(procheA7Chiffres(r.A[i], g.mondeAbs->valeur[k])) << j << ": " << r.A[i];
        // Transmittance is checked with a looser relative tolerance of 1e-5.
        ASSERT_NEAR(r.T[i], g.MondeTrans->valeur[k], 1e-5 * g.MondeTrans->valeur[k]) << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FichiersDeLumko, AllerRetour,
    ::testing::Values(CasAllerRetour{"tb3Montant", TFormat::tb3, false}, CasAllerRetour{"tb3Descendant", TFormat::tb3, true},
                      CasAllerRetour{"txtMontant", TFormat::txt, false}, CasAllerRetour{"txtDescendant", TFormat::txt, true},
                      CasAllerRetour{"jdxMontant", TFormat::jdx, false}, CasAllerRetour{"jdxDescendant", TFormat::jdx, true}),
    [](const auto& info) { return std::string(info.param.nom); });

// A kinetics run is not a spectrum: its files are refused by name, and the
// message says why.
TEST(ReferenceRefusee, uneCinetiqueNEstPasUnSpectre)
{
    Tgraphe g;
    std::vector<double> t(30);
    std::vector<double> a(30);
    for (int k = 0; k < 30; ++k) {
        t[static_cast<std::size_t>(k)] = 600 + 2 * k;  // seconds that would pass for wavelengths
        a[static_cast<std::size_t>(k)] = 1.0 - 0.01 * k;
    }
    remplitCinetique(g, t, a);
    QTemporaryDir dossier;
    const struct {
        const char* nom;
        QStringList lignes;
    } cas[] = {{"suivi.tb3", fichierEchangeCinetique(g, contexte)},
               {"suivi.txt", fichierTableurCinetique(g)},
               {"suivi.jdx", fichierJcampCinetique(g, contexte, QString()).lignes}};
    for (const auto& c : cas) {
        const QString chemin = dossier.filePath(QLatin1String(c.nom));
        ASSERT_EQ(ecritFichierExport(chemin, c.lignes), QString());
        const TReferenceChargee lue = chargeReference(chemin);
        EXPECT_FALSE(lue.courbe) << c.nom;
        // The message names the file by its name alone, not by its full path.
        EXPECT_TRUE(lue.erreur.startsWith(QStringLiteral("Le fichier « %1 » n'a pas été ouvert : ").arg(QLatin1String(c.nom))))
            << lue.erreur.toStdString();
    }
}

// What stands between a file and the graph: the instrument's wavelengths,
// 2001 points, two at least, a readable file of a sane size.
TEST(ReferenceLimites, domaineReductionEtFichiersIlisibles)
{
    QTemporaryDir dossier;
    // The lambda uses EXPECT rather than ASSERT because it must return the path.
    const auto ecrit = [&](const char* nom, const QByteArray& contenu) {
        const QString chemin = dossier.filePath(QLatin1String(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    };
    // The header line is followed by 5001 rows from 150 to 1150 nm, separated by ';' and with a
    // decimal comma.
    QByteArray large = "lambda;A\r\n";
    for (int k = 0; k <= 5000; ++k) large += QByteArray::number(150 + 0.2 * k) + ";0,5\r\n";
    const TReferenceChargee reduite = chargeReference(ecrit("large.csv", large));
    ASSERT_TRUE(reduite.courbe) << reduite.erreur.toStdString();
    // 150 to 1150 nm by 0.2: 200 points below 190, 250 above 1100, 4551 kept, thinned.
    EXPECT_EQ(reduite.courbe->nombre, 2001);
    // The first and last points kept fall exactly on the ends of the range.
    EXPECT_DOUBLE_EQ(reduite.courbe->X[0], 190);
    EXPECT_DOUBLE_EQ(reduite.courbe->X[2000], 1100);
    EXPECT_EQ(reduite.remarques,
              (QStringList{QStringLiteral("« large.csv » : 450 points hors de 190 à 1100 nm ont été laissés de côté."),
                           QStringLiteral("« large.csv » : ses 4551 points ont été ramenés à 2001, régulièrement répartis.")}));

    // All three points lie above 1100 nm, so fewer than two remain.
    const TReferenceChargee infrarouge = chargeReference(ecrit("ir.csv", "1200,0.1\n1300,0.2\n1400,0.3\n"));
    EXPECT_FALSE(infrarouge.courbe);
    EXPECT_EQ(infrarouge.erreur,
              QStringLiteral("Le fichier « ir.csv » n'a pas été ouvert : il a moins de deux points entre 190 et 1100 nm."));

    EXPECT_EQ(chargeReference(dossier.filePath(QStringLiteral("absent.jdx"))).erreur,
              QStringLiteral("Le fichier « absent.jdx » n'a pas été ouvert : il n'existe pas."));
    // Opening the temporary folder itself names only its last component in the message.
    EXPECT_EQ(chargeReference(dossier.path()).erreur,
              QStringLiteral("Le fichier « %1 » n'a pas été ouvert : c'est un dossier.").arg(QDir(dossier.path()).dirName()));
    const QString cache = ecrit("cache.csv", "500,1\n600,2\n");
    // With no permissions left, only a process that can still open the file skips the check.
    QFile::setPermissions(cache, QFileDevice::Permissions());
    if (!QFile(cache).open(QIODevice::ReadOnly)) {  // root reads everything
        EXPECT_EQ(chargeReference(cache).erreur,
                  QStringLiteral("Le fichier « cache.csv » n'a pas été ouvert : l'accès en lecture est refusé."));
    }
}

// A scan beside the reference opened from its file, on one graph: the
// picture for a person to look at, and a printed page that carries the
// reference and its name.
TEST(ReferenceSurLeGraphe, compareeImprimeeEtEnImage)
{
    Tgraphe g;
    g.SetMonde(190, 0, 1100, 3);
    remplitBalayage(g, false);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("référence bleu de méthylène.jdx"));
    Tgraphe source;
    std::vector<double> l;
    std::vector<double> a;
    // The reference runs from 450 to 750 nm, with bands at 664 and 610 nm.
    for (int k = 0; k <= 300; ++k) {
        l.push_back(450 + k);
        a.push_back(1.8 * std::exp(-std::pow((450 + k - 664.0) / 30.0, 2)) + 0.4 * std::exp(-std::pow((450 + k - 610.0) / 25.0, 2)));
    }
    remplitSpectre(source, l, a);
    const TContexteExport page{contexte.executable, QStringLiteral("référence bleu de méthylène"), contexte.dateHeure};
    ASSERT_EQ(ecritFichierExport(chemin, fichierJcampSpectre(source, page, QString()).lignes), QString());
    TReferenceChargee lue = chargeReference(chemin);
    ASSERT_TRUE(lue.courbe) << lue.erreur.toStdString();
    // The loaded curve is moved into the graph; lue.courbe is not used after this.
    g.AjouteReference(std::move(*lue.courbe));

    const QImage image = imageGraphe(g);
    EXPECT_TRUE(image.save(fichierSortieEssais(QStringLiteral("reference-et-spectre.png"))));

    const QString pdf = fichierSortieEssais(QStringLiteral("reference-et-spectre.pdf"));
    TServicesImpression services;
    // The print is confirmed without a dialog, and any problem reported while printing becomes a
    // test failure.
    services.confirme = [] { return true; };
    services.imprimante = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    };
    services.signale = [](const QString& t) { ADD_FAILURE() << t.toStdString(); };
    ASSERT_TRUE(g.Imprime(services));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished returns false if pdftotext can't be started or runs longer than 20 s.
    ASSERT_TRUE(pdftotext.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
    const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The title loses its accents and the origin " — Lumko" is added, as in the JCAMP-DX name.
    EXPECT_TRUE(texte.contains(QStringLiteral("reference bleu de methylene — Lumko")))
        << "the printed legend names the reference by its title and origin";

    // The surface records drawing primitives instead of pixels, so the lines of each curve can be
    // counted.
    TSurfaceEnregistreuse surface({0, 0, 900, 600});
    g.largeurEcran = 902;
    g.Draw(surface);
    // Only line primitives in the first kept-curve colour are counted; the 301-point reference
    // must yield more than 100 of them.
    const auto segments = std::count_if(surface.primitives().begin(), surface.primitives().end(), [](const auto& p) {
        return p.genre == TPrimitiveDessin::Genre::ligne && p.couleurPlume == couleurConservee(0);
    });
    EXPECT_GT(segments, 100) << "the reference is drawn as a kept curve";
}

} // namespace
