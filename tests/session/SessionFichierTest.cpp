// A session file written and read back is the session saved, bit for bit;
// a file that is not one whole is refused with a sentence that names it.
#include "ComparaisonSession.h"
#include "FichiersEssai.h"
#include "TPetitDisque.h"
#include "TTubeNomme.h"

#include "session/EcritureSession.h"
#include "session/LectureSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cfloat>
#include <cmath>
#include <functional>
#include <random>

#include <unistd.h>

namespace {

// A fixed date makes texteSession's output the same on every run; seLitSansLumko expects it
// written as 2024-03-12T17:45:03.
const QDateTime date(QDate(2024, 3, 12), QTime(17, 45, 3));

// Fills the first n points of a curve from two functions of the index and sets nombre to n; T is
// derived from A rather than given.
void remplit(Tdonnees& c, int n, const std::function<double(int)>& lambda, const std::function<double(int)>& a)
{
    c.nombre = n;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        c.X[i] = lambda(k);
        c.A[i] = a(k);
        // Transmittance from absorbance: A = 0.25 gives T = 10^-0.25 ≈ 0.562, and A = -0.0 gives
        // exactly 1.
        c.T[i] = std::pow(10.0, -c.A[i]);
    }
}

// Values a decimal text gets wrong when it is careless: a negative zero, the
// smallest subnormal, the largest double, 0.1, and random bit patterns.
void valeursDifficiles(Tvecteur& v, int n)
{
    const double speciales[] = {-0.0, 0.0, 5e-324, 2.2250738585072009e-308, DBL_MAX, -DBL_MAX, 0.1, 1.0 / 3.0,
                                9007199254740993.0, 1e22, -1e-310};
    std::mt19937_64 hasard(29);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The first eleven points take the special values in order; a shorter column takes only as
        // many as it has.
        if (i < std::size(speciales)) {
            v[i] = speciales[i];
            continue;
        }
        // The remaining points are random 64-bit patterns reused as doubles, redrawn while they
        // are NaN or infinite, because the reader refuses non-finite numbers (see the nan and
        // infini cases below). The fixed seed keeps the same values from run to run.
        do v[i] = std::bit_cast<double>(hasard()); while (!std::isfinite(v[i]));
    }
}

// An afternoon: a full current curve, three kept curves on other grids (one
// descending, one of a single point), names that need escaping, markers, a
// zoom in transmittance and every setting away from its default.
TSession apresMidi()
{
    TSession s;
    s.courante.nombre = tailleVecteur;
    // The current curve's grid runs from 190 in steps of 0.455, so point 2 is at 190.91.
    for (int k = 0; k < tailleVecteur; ++k) s.courante.X[static_cast<std::size_t>(k)] = 190 + k * 0.455;
    valeursDifficiles(s.courante.A, tailleVecteur);
    valeursDifficiles(s.courante.T, tailleVecteur);
    // emplace_back returns a reference to the new kept curve, so it is filled in place. The kept
    // curves stay in this order, and seLitSansLumko's colour check relies on this one being first.
    Tdonnees& colorant = s.conservees.emplace_back();
    remplit(colorant, 161, [](int k) { return 800 - 2.5 * k; }, [](int k) { return 0.01 * k; });
    colorant.nom = QStringLiteral("Colorant « rouge » \"2\" \\ λ\n\t\x01 𝛌");
    colorant.points = true;
    Tdonnees& seul = s.conservees.emplace_back();
    // A single point with absorbance -0.0, which only the bitwise comparison tells apart from 0.0.
    remplit(seul, 1, [](int) { return 532.125; }, [](int) { return -0.0; });
    seul.pointille = true;
    Tdonnees& spectre = s.conservees.emplace_back();
    remplit(spectre, tailleVecteur, [](int k) { return 190 + std::sqrt(k) * 20.3; }, [](int k) { return std::sin(k) / 7; });
    spectre.nom = QStringLiteral("Spectre 14:05");
    s.derniereCopieCourante = true;
    // The second marker has a negative zero value and an empty text.
    s.reperes = {{512.25, QStringLiteral("pic\tλmax")}, {-0.0, QString()}};
    s.zoom = TZoom{401.5, 799.75, 0.0123, 0.987, true};
    s.reglages = {400, 800, 4, TPlageBlanc{300, 900}, true, {true, false, true}};
    return s;
}

class SessionFichier : public ::testing::Test {
protected:
    QString chemin(const QString& nom) const { return dossier_.filePath(nom); }

    QString ecrit(const QString& nom, const QByteArray& contenu)
    {
        const QString c = chemin(nom);
        ecritFichierEssai(c, contenu);
        return c;
    }

    static QString refus(const QString& nom, const QString& raison)
    {
        return QStringLiteral("Le fichier « %1 » n'a pas été ouvert : %2.").arg(nom, raison);
    }

    QTemporaryDir dossier_;
};

TEST_F(SessionFichier, relueElleEstLaSessionEcriteBitPourBit)
{
    TSession vide;
    // An empty current curve: the column comparisons then look at no point, and only counts,
    // names, flags and settings are checked.
    vide.courante.nombre = 0;
    const struct {
        const char* nom;
        TSession session;
    } cas[] = {{"apres-midi", apresMidi()}, {"vide", vide}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString fichier = chemin(QString::fromLatin1(c.nom) + QStringLiteral(".lumko"));
        // An empty string from ecritSession means the file was written; otherwise it holds the
        // reason, as in the last test.
        ASSERT_EQ(ecritSession(fichier, texteSession(c.session, date)), QString());
        const TSessionLue lue = lisSession(fichier);
        // lue.session is empty when reading failed, and lue.erreur then says why.
        ASSERT_TRUE(lue.session) << lue.erreur.toStdString();
        EXPECT_EQ(lue.erreur, QString());
        compareSessions(*lue.session, c.session);
    }
}

// What a person reading the file sees: format and version first, the date,
// each kept curve's colour as the graph draws it.
TEST_F(SessionFichier, seLitSansLumko)
{
    const QByteArray texte = texteSession(apresMidi(), date);
    // The text must begin with format, version and date in exactly this layout and indentation, so
    // a person opening the file sees first what it is.
    EXPECT_TRUE(texte.startsWith("{\n  \"format\": \"lumko-session\",\n  \"version\": 1,\n  \"date\": \"2024-03-12T17:45:03\",\n"))
        << texte.left(120).toStdString();
    EXPECT_TRUE(texte.contains("\"couleur\": \"#0000ff\"")) << "the first kept curve is blue";
    EXPECT_TRUE(texte.contains("\"nom\": \"Spectre 14:05\""));
    // These are the current curve's first absorbances as the text spells them. The value
    // 2.2250738585072009e-308 is written with one digit fewer, yet the first test reads it back to
    // the same bits.
    EXPECT_TRUE(texte.contains("\"A\": [-0, 0, 5e-324, 2.225073858507201e-308, 1.7976931348623157e+308, "));
}

// A later version of the file may add members: those this one does not know
// are passed over, whatever they hold.
TEST_F(SessionFichier, lesMembresInconnusSontPassesSousSilence)
{
    TSession s = apresMidi();
    QByteArray texte = texteSession(s, date);
    // Adds an unknown top-level member holding a string, a number, a boolean, null and nested
    // arrays, plus an unknown gain inside reglages; the session read back must still equal s.
    texte.replace("  \"reglages\": {", "  \"auteur\": {\"nom\": [\"Inès\", 1e5, true, null, {\"x\": [[]]}]},\n  \"reglages\": {\"gain\": 2, ");
    const TSessionLue lue = lisSession(ecrit(QStringLiteral("enrichie.lumko"), texte));
    ASSERT_TRUE(lue.session) << lue.erreur.toStdString();
    compareSessions(*lue.session, s);
}

TEST_F(SessionFichier, unFichierQuiNEnEstPasUneEntiereEstRefuse)
{
    TSession petite;
    // The cases below edit the text of this small session. Only the second kept curve starts its
    // absorbances with 0.375 and 1.375 (0.375 + k for k = 0 and 1), so each edit lands on
    // conservees[1].A.
    remplit(petite.courante, 3, [](int k) { return 500.0 + k; }, [](int k) { return 0.25 * (k + 1); });
    remplit(petite.conservees.emplace_back(), 2, [](int k) { return 500.0 + k; }, [](int k) { return 0.125 * (k + 1); });
    remplit(petite.conservees.emplace_back(), 2, [](int k) { return 600.0 + k; }, [](int k) { return 0.375 + k; });
    const QByteArray bon = texteSession(petite, date);
    // Each edit starts from a copy of bon. The check that the pattern is present keeps a case from
    // silently testing an unchanged, valid file.
    const auto remplace = [&bon](const char* avant, const QByteArray& apres) {
        EXPECT_TRUE(bon.contains(avant)) << avant;
        return QByteArray(bon).replace(avant, apres);
    };
    TSession grande;
    // One kept curve more than session::conserveesMax, each of a single point.
    for (int k = 0; k <= session::conserveesMax; ++k) remplit(grande.conservees.emplace_back(), 1, [](int) { return 500; }, [](int) { return 1; });
    TSession pleine;
    // A current curve already at tailleVecteur points; the longue case then puts one more lambda
    // before the first.
    remplit(pleine.courante, tailleVecteur, [](int k) { return 190.0 + k; }, [](int) { return 1; });

    // The expected reasons set which check must report each fault. For suite, the error is at byte
    // bon.size(), the offset of the extra brace. The million open brackets of profonde are
    // reported as a file that ends too early.
    const struct {
        const char* nom;
        QByteArray contenu;
        QString raison;
    } cas[] = {
        {"image.lumko", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), QStringLiteral("ce n'est pas une session Lumko")},
        {"autre.lumko", "{\"name\": \"lumko\", \"version\": \"1.0.0\"}", QStringLiteral("ce n'est pas une session Lumko")},
        {"vide.lumko", "", QStringLiteral("il est vide")},
        {"future.lumko", remplace("\"version\": 1,", "\"version\": 2,"),
         QStringLiteral("il vient d'une version plus récente de Lumko (session de version 2, celle-ci lit la version 1)")},
        {"coupee.lumko", bon.left(bon.size() / 2), QStringLiteral("il s'arrête avant sa fin (fichier tronqué ?)")},
        {"profonde.lumko", "{\"format\": \"lumko-session\", \"version\": 1, \"x\": " + QByteArray(1000000, '['),
         QStringLiteral("il s'arrête avant sa fin (fichier tronqué ?)")},
        {"suite.lumko", bon + "}", QStringLiteral("il est illisible à l'octet %1").arg(bon.size())},
        {"texte.lumko", remplace("\"A\": [0.375", "\"A\": [\"0,375\""),
         QStringLiteral("« conservees[1].A[0] » n'est pas un nombre")},
        {"null.lumko", remplace("\"A\": [0.375", "\"A\": [null"), QStringLiteral("« conservees[1].A[0] » n'est pas un nombre")},
        {"nan.lumko", remplace("\"A\": [0.375, 1.375", "\"A\": [0.375, NaN"),
         QStringLiteral("« conservees[1].A[1] » n'est pas un nombre fini")},
        {"infini.lumko", remplace("\"A\": [0.375", "\"A\": [-1e999"), QStringLiteral("« conservees[1].A[0] » n'est pas un nombre fini")},
        {"longue.lumko", QByteArray(texteSession(pleine, date)).replace("\"lambda\": [", "\"lambda\": [189, "),
         QStringLiteral("« courante.lambda » a plus de 2001 valeurs : une courbe n'en tient pas davantage")},
        {"inegale.lumko", remplace("\"A\": [0.375, 1.375]", "\"A\": [0.375]"),
         QStringLiteral("« conservees[1] » n'a pas autant de valeurs de lambda, A et T")},
        {"nombreuses.lumko", texteSession(grande, date),
         QStringLiteral("il a plus de 500 courbes conservées : Lumko n'en ouvre pas davantage")},
        {"plage.lumko", remplace("\"debut\": 500, \"fin\": 600", "\"debut\": 150, \"fin\": 600"),
         QStringLiteral("« reglages.debut » vaut 150 : hors de 190 à 1100 nm")},
        {"vitesse.lumko", remplace("\"vitesse\": 2", "\"vitesse\": 2.5"), QStringLiteral("« reglages.vitesse » n'est pas un nombre entier")},
        {"zoom.lumko", remplace("\"zoom\": null", "\"zoom\": {\"xMin\": 600, \"xMax\": 500, \"yMin\": 0, \"yMax\": 1, \"ordonnee\": \"A\"}"),
         QStringLiteral("« zoom » ne montre rien : chaque minimum doit être sous son maximum")},
        {"sansreperes.lumko", remplace("  \"reperes\": [],\n", ""), QStringLiteral("il y manque « reperes »")},
        {"double.lumko", remplace("  \"reperes\": [],\n", "  \"reperes\": [],\n  \"reperes\": [],\n"),
         QStringLiteral("« reperes » y figure deux fois")},
    };
    // Each file is written under its own name and must be refused, with a sentence that names that
    // file and gives the case's reason.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromLatin1(c.nom);
        const TSessionLue lue = lisSession(ecrit(nom, c.contenu));
        EXPECT_FALSE(lue.session);
        EXPECT_EQ(lue.erreur, refus(nom, c.raison));
    }
}

// What is no regular file is refused for what it is, unopened; a file past
// the bound, unread.
TEST_F(SessionFichier, cheminsRefusesSansLesLire)
{
    // A named pipe: opening it for reading blocks until a writer appears, so lisSession has to
    // refuse it on its type alone.
    const QString tube = chemin(QStringLiteral("tube.lumko"));
    TTubeNomme tubeNomme(tube);
    ASSERT_TRUE(tubeNomme.cree());
    TSessionLue lue;
    // A true result from retient is reported as the read having waited on the pipe.
    EXPECT_FALSE(tubeNomme.retient([&] { lue = lisSession(tube); })) << "the reading waited on the pipe";
    EXPECT_EQ(lue.erreur, refus(QStringLiteral("tube.lumko"), QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")));

    const QString grand = chemin(QStringLiteral("grand.lumko"));
    {
        QFile f(grand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is made one byte over session::tailleMax, so the refusal has to come from its
        // size, before any reading.
        ASSERT_TRUE(f.resize(session::tailleMax + 1));
    }
    const struct {
        QString chemin;
        QString raison;
    } cas[] = {
        {grand, QStringLiteral("il est trop grand pour une session (plus de 64 Mo)")},
        {dossier_.path(), QStringLiteral("c'est un dossier")},
        {chemin(QStringLiteral("absente.lumko")), QStringLiteral("il n'existe pas")},
    };
    for (const auto& c : cas) {
        lue = lisSession(c.chemin);
        EXPECT_FALSE(lue.session);
        // The refusal names only the last part of the path, not the whole path.
        EXPECT_EQ(lue.erreur, refus(QFileInfo(c.chemin).fileName(), c.raison));
    }
}

// A file that cannot be written whole is not written at all: the one it was
// to replace stays, and no temporary file is left beside it. A full disk
// needs root (mount); that case is skipped otherwise.
TEST_F(SessionFichier, uneEcritureRateeLaisseLeFichierPrecedent)
{
    const QByteArray texte = texteSession(apresMidi(), date);
    // ecritSession returns just the reason, without the sentence that wraps lisSession's refusals.
    EXPECT_EQ(ecritSession(chemin(QStringLiteral("absent/s.lumko")), texte), QStringLiteral("le dossier n'existe pas"));
    EXPECT_EQ(ecritSession(dossier_.path(), texte), QStringLiteral("un dossier porte déjà ce nom"));

    const QString petit = chemin(QStringLiteral("petit"));
    ASSERT_TRUE(QDir().mkpath(petit));
    TPetitDisque disque;
    // A small tmpfs is mounted over petit so that the write runs out of room; mounting needs root.
    if (!disque.monte(petit, 64)) GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString fichier = petit + QStringLiteral("/mardi.lumko");
    // An earlier file with known content, which the failed write must leave as it was.
    ecritFichierEssai(fichier, "ancienne session");
    EXPECT_EQ(ecritSession(fichier, texte), QStringLiteral("l'écriture a échoué (disque plein ?)"));
    EXPECT_EQ(litFichierEssai(fichier), QByteArray("ancienne session"));
    // Only the earlier file is in the folder, hidden files included, so no temporary file is left
    // after the failure.
    EXPECT_EQ(QDir(petit).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mardi.lumko")});
}

} // namespace
