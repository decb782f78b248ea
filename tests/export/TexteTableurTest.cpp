// The file for spreadsheets: the user's decimal separator and the column
// separator that goes with it, the byte-order mark, the header block, the
// columns on a common grid or in pairs, the quoted cells, a run with its
// markers; and what Lumko's own table reader makes of it.
#include "LocaleScope.h"

#include "export/TexteTableur.h"
#include "import/LectureSpectre.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QLocale francais = LocaleScope::francais();
const QLocale anglais(QLocale::English, QLocale::UnitedStates);
const double nan = std::numeric_limits<double>::quiet_NaN();
const double infini = std::numeric_limits<double>::infinity();

TLectureSpectre litTable(const QByteArray& octets)
{
    return lisTableur(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

QStringList lignes(std::initializer_list<const char*> textes)
{
    QStringList l;
    for (const char* t : textes) l << QString::fromUtf8(t);
    return l;
}

TEnteteTableur enteteSpectres()
{
    return {QStringLiteral("Lumko – spectres (absorbance)"), QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)),
            reglagesSpectre(399, 402, QStringLiteral("moyenne"), std::pair{390, 410})};
}

// The current curve, a kept scan that went the other way a point further,
// and a curve whose name holds both separators and quotes, with a value
// that is not a number: one grid, 399 to 402 nm.
std::vector<TCourbeTableur> troisCourbes()
{
    return {{QStringLiteral("Courbe courante"), {400, 401, 402}, {0.125, 0.25, 1.5}},
            {QStringLiteral("Colorant"), {402, 401, 400, 399}, {0.5, -0.0625, 2e-05, 1234.5}},
            {QStringLiteral("Eau \"pure\"; filtrée, 2"), {401, 402}, {nan, 0.75}}};
}

struct TCasLangue {
    const char* nom;
    QLocale locale;
    const char* debutRun;
    QStringList spectres;
    QStringList cinetique;
};

void PrintTo(const TCasLangue& c, std::ostream* os)
{
    *os << c.nom;
}

const TCasLangue langues[] = {
    {"francais",
     francais,
     "14:00:00",
     lignes({"Lumko – spectres (absorbance)", "Date;10/12/2026 14:05:09", "Plage;399 à 402 nm", "Vitesse;moyenne",
             "Blanc;390 à 410 nm", "Courbes;Courbe courante;Colorant;\"Eau \"\"pure\"\"; filtrée, 2\"", "",
             "λ (nm);Courbe courante;Colorant;\"Eau \"\"pure\"\"; filtrée, 2\"", "399;;1234,5;",
             "400;0,125;2e-05;", "401;0,25;-0,0625;", "402;1,5;0,5;0,75"}),
     lignes({"Lumko – cinétique (absorbance)", "Date;10/12/2026 14:05:09", "Longueur d'onde;520 nm",
             "Pas de temps;2 s", "Début de la mesure;14:00:00", "", "t (s);A;Repère", "0;0,1;",
             "2;0,2;ajout / (sans texte)",
             "3;;\"agitation; vive\"", "4;0,3;", "6;0,4;1,5 mL", "9;;\"fin\nde mesure\""})},
    {"anglais",
     anglais,
     "2:00:00 PM",
     lignes({"Lumko – spectres (absorbance)", "Date,12/10/26 2:05:09 PM", "Plage,399 à 402 nm", "Vitesse,moyenne",
             "Blanc,390 à 410 nm", "Courbes,Courbe courante,Colorant,\"Eau \"\"pure\"\"; filtrée, 2\"", "",
             "λ (nm),Courbe courante,Colorant,\"Eau \"\"pure\"\"; filtrée, 2\"", "399,,1234.5,",
             "400,0.125,2e-05,", "401,0.25,-0.0625,", "402,1.5,0.5,0.75"}),
     lignes({"Lumko – cinétique (absorbance)", "Date,12/10/26 2:05:09 PM", "Longueur d'onde,520 nm",
             "Pas de temps,2 s", "Début de la mesure,2:00:00 PM", "", "t (s),A,Repère", "0,0.1,",
             "2,0.2,ajout / (sans texte)", "3,,agitation; vive", "4,0.3,", "6,0.4,\"1,5 mL\"",
             "9,,\"fin\nde mesure\""})},
};

class TexteTableurLangue : public ::testing::TestWithParam<TCasLangue> {};

TEST_P(TexteTableurLangue, troisSpectresSurUneGrille)
{
    const TCasLangue& c = GetParam();
    EXPECT_EQ(lignesTableurSpectres(troisCourbes(), enteteSpectres(), c.locale), c.spectres);
}

// Markers on the row of their time: two at 2 s share their cell, one at 3 s
// and one after the last reading have rows of their own, in time order.
TEST_P(TexteTableurLangue, uneCinetiqueEtSesReperes)
{
    const TCasLangue& c = GetParam();
    const TCourbeTableur run{QString(), {0, 2, 4, 6}, {0.1, 0.2, 0.3, 0.4}};
    const std::vector<TRepereTableur> reperes{{9, QStringLiteral("fin\nde mesure")},
                                              {2, QStringLiteral("ajout")},
                                              {3, QStringLiteral("agitation; vive")},
                                              {2, QString()},
                                              {6, QStringLiteral("1,5 mL")}};
    const TEnteteTableur entete{QStringLiteral("Lumko – cinétique (absorbance)"),
                                QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)),
                                reglagesCinetique(520, 2, QString::fromUtf8(c.debutRun))};
    EXPECT_EQ(lignesTableurCinetique(run, reperes, entete, c.locale), c.cinetique);
}

// What Lumko's table reader makes of the file: the first two columns, that
// is the wavelengths and the first curve, its empty cells left out and said.
TEST_P(TexteTableurLangue, relueParLeLecteurDeTables)
{
    const TCasLangue& c = GetParam();
    const QByteArray octets = octetsTableur(lignesTableurSpectres(troisCourbes(), enteteSpectres(), c.locale));
    const TLectureSpectre lu = litTable(octets);
    ASSERT_TRUE(lu.reussie()) << lu.erreur.ligne << " " << lu.erreur.message;
    EXPECT_EQ(lu.spectre->lambda, (std::vector<double>{400, 401, 402}));
    EXPECT_EQ(lu.spectre->absorbance, (std::vector<double>{0.125, 0.25, 1.5}));
    ASSERT_EQ(lu.spectre->remarques.size(), 2U);
    EXPECT_EQ(lu.spectre->remarques[0], "seules les deux premières colonnes ont été lues (λ en nm, absorbance)");
    EXPECT_EQ(lu.spectre->remarques[1],
              "1 ligne incomplète (cellule vide, #N/A, nan…) a été laissée de côté : la ligne 9");

    // One curve alone is two columns, read back whole and without a remark.
    const std::vector<TCourbeTableur> une{troisCourbes()[1]};
    const QByteArray seule = octetsTableur(lignesTableurSpectres(une, enteteSpectres(), c.locale));
    const TLectureSpectre relue = litTable(seule);
    ASSERT_TRUE(relue.reussie()) << relue.erreur.message;
    EXPECT_EQ(relue.spectre->lambda, (std::vector<double>{399, 400, 401, 402}));
    EXPECT_EQ(relue.spectre->absorbance, (std::vector<double>{1234.5, 2e-05, -0.0625, 0.5}));
    EXPECT_TRUE(relue.spectre->remarques.empty());
}

INSTANTIATE_TEST_SUITE_P(Langues, TexteTableurLangue, ::testing::ValuesIn(langues),
                         [](const auto& info) { return std::string(info.param.nom); });

// Curves that do not share their wavelengths get a pair of columns each, in
// their own order, the shorter ones ending on empty cells; a point whose
// wavelength is no number is left out.
TEST(TexteTableur, desPairesDeColonnesSansGrilleCommune)
{
    const std::vector<TCourbeTableur> courbes{{QStringLiteral("A"), {404, 402, 400}, {0.5, 0.3, 0.1}},
                                              {QStringLiteral("B"), {401, nan, 403}, {0.2, 9, infini}}};
    const QStringList l = lignesTableurSpectres(courbes, enteteSpectres(), francais);
    ASSERT_EQ(l.size(), 11);
    EXPECT_EQ(l.mid(7), lignes({"λ (nm);A;λ (nm);B", "404;0,5;401;0,2", "402;0,3;403;", "400;0,1;;"}));

    const QByteArray octets = octetsTableur(l);
    const TLectureSpectre lu = litTable(octets);
    ASSERT_TRUE(lu.reussie()) << lu.erreur.message;
    EXPECT_EQ(lu.spectre->lambda, (std::vector<double>{404, 402, 400})) << "the first pair, in its order";
}

TEST(TexteTableur, grilleCommuneOuPaires)
{
    struct TCas {
        const char* nom;
        std::vector<TCourbeTableur> courbes;
        bool commune;
    };
    const auto c = [](std::vector<double> x) { return TCourbeTableur{QString(), x, std::vector<double>(x.size(), 1)}; };
    const TCas cas[] = {
        {"une courbe", {c({400, 401, 402})}, true},
        {"mêmes longueurs d'onde, sens contraires", {c({400, 401, 402}), c({402, 401, 400})}, true},
        {"même pas, étendues décalées", {c({400, 401, 402}), c({401, 402, 403, 404})}, true},
        {"étendues disjointes", {c({400, 401}), c({500, 501})}, true},
        {"à un millionième de nm près", {c({400, 401}), c({400.0000001, 401})}, true},
        {"une valeur non finie ne compte pas", {c({400, nan, 401}), c({400, 401})}, true},
        {"courbe vide", {c({}), c({400, 401})}, true},
        {"pas de 2 contre pas de 1", {c({400, 402, 404}), c({400, 401, 402, 403, 404})}, false},
        {"entrelacées", {c({400, 402}), c({401, 403})}, false},
        {"une longueur d'onde deux fois", {c({400, 401, 401, 402})}, false},
        {"un point de plus au milieu", {c({400, 401, 402}), c({400, 400.5, 401, 402})}, false},
    };
    for (const TCas& k : cas) EXPECT_EQ(grilleCommune(k.courbes), k.commune) << k.nom;
}

// Digits, sign and exponent as every spreadsheet reads them; only the
// decimal separator is the locale's: a Swedish minus sign (U+2212) or
// grouping would make a text of the number.
TEST(TexteTableur, nombresEtSeparateurs)
{
    struct TCas {
        QLocale locale;
        double valeur;
        const char* texte;
        char separateur;
    };
    const QLocale suedois(QLocale::Swedish, QLocale::Sweden);
    const QLocale allemand(QLocale::German, QLocale::Germany);
    const TCas cas[] = {
        {francais, 0.125, "0,125", ';'},   {francais, 1234567, "1234567", ';'},
        {francais, -0.5, "-0,5", ';'},     {francais, 1.5e-05, "1,5e-05", ';'},
        {francais, 1.0 / 3, "0,3333333333", ';'}, {francais, nan, "", ';'},
        {francais, -infini, "", ';'},      {anglais, 1234.5, "1234.5", ','},
        {anglais, 400.25, "400.25", ','},  {suedois, -0.5, "-0,5", ';'},
        {suedois, 1e-07, "1e-07", ';'},    {allemand, 1234.5, "1234,5", ';'},
    };
    for (const TCas& k : cas) {
        const TFormatTableur f = TFormatTableur::de(k.locale);
        EXPECT_EQ(nombreTableur(k.valeur, f), QString::fromUtf8(k.texte)) << k.locale.name().toStdString();
        EXPECT_EQ(f.separateur, QChar::fromLatin1(k.separateur)) << k.locale.name().toStdString();
    }
}

TEST(TexteTableur, cellulesEntreGuillemets)
{
    struct TCas {
        const char* texte;
        char separateur;
        const char* cellule;
    };
    const TCas cas[] = {
        {"Colorant", ';', "Colorant"},           {"1,5 mL", ';', "1,5 mL"},
        {"1,5 mL", ',', "\"1,5 mL\""},           {"a;b", ';', "\"a;b\""},
        {"dit \"oui\"", ';', "\"dit \"\"oui\"\"\""}, {"deux\r\nlignes", ',', "\"deux\r\nlignes\""},
        {"fin\rseule", ';', "\"fin\rseule\""},   {"", ';', ""},
    };
    for (const TCas& k : cas)
        EXPECT_EQ(celluleTableur(QString::fromUtf8(k.texte), QChar::fromLatin1(k.separateur)),
                  QString::fromUtf8(k.cellule))
            << k.texte;
}

TEST(TexteTableur, octetsUtf8AvecMarqueEtCRLF)
{
    EXPECT_EQ(octetsTableur(lignes({"λ (nm);A", "", "400;0,5"})),
              QByteArray("\xEF\xBB\xBF\xCE\xBB (nm);A\r\n\r\n400;0,5\r\n"));
}

TEST(TexteTableur, reglages)
{
    using R = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(reglagesSpectre(500, 600, QStringLiteral("lente"), std::nullopt),
              (R{{QStringLiteral("Plage"), QStringLiteral("500 à 600 nm")},
                 {QStringLiteral("Vitesse"), QStringLiteral("lente")}}));
    EXPECT_EQ(reglagesSpectre(500, 600, QString(), std::pair{450, 650}),
              (R{{QStringLiteral("Plage"), QStringLiteral("500 à 600 nm")},
                 {QStringLiteral("Blanc"), QStringLiteral("450 à 650 nm")}}));
    EXPECT_EQ(reglagesCinetique(0, 0, QString()), R{}) << "what is not known is not said";
}

TEST(TexteTableur, extensionCsvSiAucune)
{
    struct TCas {
        const char* tape;
        const char* nom;
    };
    const TCas cas[] = {
        {"/tmp/mesures", "/tmp/mesures.csv"},     {"/tmp/mesures.csv", "/tmp/mesures.csv"},
        {"/tmp/mesures.CSV", "/tmp/mesures.CSV"}, {"/tmp/mesures.txt", "/tmp/mesures.txt"},
        {"/tmp/tp.3/mesures", "/tmp/tp.3/mesures.csv"},
    };
    for (const TCas& k : cas)
        EXPECT_EQ(avecExtensionCsv(QString::fromUtf8(k.tape)), QString::fromUtf8(k.nom)) << k.tape;
}

} // namespace
