// The graduation labels of both axes, at the window's own frames and at the
// zooms a user makes.
#include "GrapheEssai.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct Etiquettes {
    QStringList x;
    QStringList y;
};

// The labels under the abscissa axis and beside the ordinate axis, in drawing
// order; the axes' titles ("λ(nm)") are left out.
Etiquettes etiquettes(Tgraphe& g)
{
    TSurfaceEnregistreuse surface{{0, 0, 640, 480}};
    dessineEcran(g, surface);
    Etiquettes e;
    for (const TPrimitiveDessin& p : surface.primitives()) {
        if (p.genre != TPrimitiveDessin::Genre::texte || p.texte.contains(u'(')) continue;
        if (p.y1 == g.LimiteCourbe.Bottom + g.Marge) e.x << p.texte;
        else if (p.x1 == g.LimiteFenetre.Left + g.Marge && p.y1 > g.LimiteFenetre.Top) e.y << p.texte;
    }
    return e;
}

// Distinct labels follow each other in the values' order, so a repeat is
// always of the previous one.
QStringList liste(std::initializer_list<const char*> textes)
{
    QStringList l;
    for (const char* t : textes) l << QString::fromUtf8(t);
    return l;
}

bool distinctes(const QStringList& l)
{
    for (int k = 1; k < l.size(); ++k)
        if (l[k] == l[k - 1]) return false;
    return true;
}

class EtiquettesAxes : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Labels that were distinct already keep their three digits.
TEST_F(EtiquettesAxes, lesCadresDesFenetresRestentCommeIlsEtaient)
{
    Tgraphe spectre;
    configureSpectre(spectre);
    const Etiquettes s = etiquettes(spectre);
    EXPECT_EQ(s.x, liste({"200", "300", "400", "500", "600", "700", "800", "900", "1E3"}));
    EXPECT_EQ(s.y, liste({"0,5", "1", "1,5", "2", "2,5"}));
    Tgraphe cinetique;
    configureCinetique(cinetique, 3600);
    const Etiquettes c = etiquettes(cinetique);
    EXPECT_EQ(c.x, liste({"500", "1E3", "1,5E3", "2E3", "2,5E3", "3E3"}));
    EXPECT_EQ(c.y, s.y);
}

struct CasZoom {
    const char* nom;
    TZoom zoom;
    const char* x;  // the labels of each axis, in order
    const char* y;
};

void PrintTo(const CasZoom& c, std::ostream* os)
{
    *os << c.nom;
}

class ZoomEtiquettes : public EtiquettesAxes, public ::testing::WithParamInterface<CasZoom> {};

TEST_P(ZoomEtiquettes, chaqueGraduationASonEtiquette)
{
    const CasZoom& c = GetParam();
    Tgraphe g;
    configureSpectre(g);
    if (c.zoom.transmittance) g.mondeY = g.MondeTrans.get();
    g.zoom = c.zoom;
    const Etiquettes e = etiquettes(g);
    EXPECT_TRUE(distinctes(e.x));
    EXPECT_TRUE(distinctes(e.y));
    EXPECT_EQ(e.x.join(u' ').toStdString(), c.x);
    EXPECT_EQ(e.y.join(u' ').toStdString(), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Vues, ZoomEtiquettes,
    ::testing::Values(
        // Three digits would write "510 510 511 512 512".
        CasZoom{"troisNanometres", {510, 513, 0, 3, false}, "510,5 511 511,5 512 512,5", "0,5 1 1,5 2 2,5"},
        // ... and "1E3 1E3 1E3 1,01E3" here.
        CasZoom{"autourDeMille", {1000, 1010, 0.2, 0.26, false}, "1002 1004 1006 1008", "0,21 0,22 0,23 0,24 0,25"},
        CasZoom{"centiemeDeNanometre", {500, 500.05, 1.2345, 1.2346, false}, "500,01 500,02 500,03 500,04",
                "1,23451 1,23452 1,23453 1,23454 1,23455 1,23456 1,23457 1,23458 1,23459"},
        CasZoom{"grandesValeurs", {99990, 100010, 0, 3, false}, "99995 100000 100005", "0,5 1 1,5 2 2,5"},
        // The transmittance is kept as a fraction and labelled in %.
        CasZoom{"transmittance", {400, 800, 0, 1, true}, "450 500 550 600 650 700 750", "20 40 60 80"},
        CasZoom{"transmittanceFine", {400, 800, 0.915, 0.92, true}, "450 500 550 600 650 700 750",
                "91,6 91,7 91,8 91,9"}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
