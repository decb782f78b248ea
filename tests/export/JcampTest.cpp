// JCAMP-DX: the labels in their order, X increasing, "." in every locale.
#include "GraphesExport.h"
#include "LocaleScope.h"

#include "export/EchangeJcamp.h"
#include "export/FichierExport.h"
#include "SortieEssais.h"

#include <QFile>

#include <cmath>

#include "kinetics/TexteAjustement.h"
#include "maths/Ajustements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Turns UTF-8 literals into a QStringList, so whole files can be compared with EXPECT_EQ.
QStringList lignes(std::initializer_list<const char*> textes)
{
    QStringList l;
    for (const char* t : textes) l << QString::fromUtf8(t);
    return l;
}

// A fixed executable path, no comment and a fixed date keep the titles written below predictable.
const TContexteExport contexte{QStringLiteral("/opt/lumko/bin/lumko"), QString(), QStringLiteral("10/12/2026 14:05:09")};

TEST(Jcamp, SpectreDescenduEcritParXCroissants)
{
    // Under the French locale the numbers must still use '.'.
    LocaleScope francais(LocaleScope::francais());
    Tgraphe g;
    remplitSpectre(g, {800.0, 650.0, 500.0}, {0.0, 0.30103, 1.5});
    // The displayed world is transmittance, yet the file is written in absorbance, as the expected
    // lines show.
    g.mondeY = g.MondeTrans.get();
    // The points were given at decreasing wavelength and are written increasing; FIRSTY is the Y
    // of FIRSTX after reordering (1.5 at 500 nm).
    const QStringList attendu = lignes({
        "##TITLE=Spectre Orvanne 10/12/2026 14:05:09", "##JCAMP-DX=5.01", "##DATA TYPE=UV/VIS SPECTRUM",
        "##DATA CLASS=XYPOINTS", "##ORIGIN=Lumko, spectrophotometre UV-visible Orvanne", "##OWNER=marie",
        "##XUNITS=NANOMETERS", "##YUNITS=ABSORBANCE", "##XFACTOR=1", "##YFACTOR=1", "##FIRSTX=500",
        "##LASTX=800", "##NPOINTS=3", "##FIRSTY=1.5", "##XYPOINTS=(XY..XY)", "500, 1.5", "650, 0.30103",
        "800, 0", "##END="});
    EXPECT_EQ(fichierJcampSpectre(g, contexte, QStringLiteral("marie")).lignes, attendu);
}

// A kept scan is titled by its name, which the user may have given it; a
// comment typed for the export still wins.
TEST(Jcamp, LeSpectreConserveDonneSonNomAuTitre)
{
    Tgraphe g;
    remplitSpectre(g, {500.0, 650.0}, {1.5, 0.3});
    // With no kept curve, the title is built from the date.
    EXPECT_EQ(fichierJcampSpectre(g, contexte, QString()).lignes[0],
              QStringLiteral("##TITLE=Spectre Orvanne 10/12/2026 14:05:09"));
    g.AddCourbeCourante();
    g.listeDonnees.back().nom = QStringLiteral("Témoin à 14 h");
    // Accented letters lose their accents so the title stays ASCII.
    EXPECT_EQ(fichierJcampSpectre(g, contexte, QString()).lignes[0], QStringLiteral("##TITLE=Temoin a 14 h"));
    const TContexteExport commente{contexte.executable, QStringLiteral("Série B"), contexte.dateHeure};
    EXPECT_EQ(fichierJcampSpectre(g, commente, QString()).lignes[0], QStringLiteral("##TITLE=Serie B"));
}

// A fit on show goes into the run's file as private labels, after
// "$KINETICS", numbers with "." whatever the locale.
TEST(Jcamp, LAjustementAccompagneLaCinetique)
{
    Tgraphe g;
    std::vector<double> t, a;
    for (int i = 0; i < 40; ++i) {
        t.push_back(5.0 * i);
        a.push_back(0.031 + 0.781 * std::exp(-0.0154 * 5.0 * i));
    }
    remplitCinetique(g, t, a);
    // The data were made with Ainf = 0.031, A0 = 0.031 + 0.781 = 0.812 and k = 0.0154, so the fit
    // written below must give back those values.
    const TAjustementCinetique r = ajusteCinetique(t, a, TModeleCinetique::ordre1);
    const QStringList f = fichierJcampCinetique(g, contexte, QString(), notesJcampAjustement(r)).lignes;
    const qsizetype i = f.indexOf(QStringLiteral("##$KINETICS=ABSORBANCE AGAINST TIME AT ONE WAVELENGTH"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(f[i + 1], QStringLiteral("##$FIT MODEL=Premier ordre, SECONDS"));
    EXPECT_EQ(f[i + 2], QStringLiteral("##$FIT A0=0.812"));
    EXPECT_EQ(f[i + 3], QStringLiteral("##$FIT AINF=0.031"));
    EXPECT_EQ(f[i + 4], QStringLiteral("##$FIT K=0.0154"));
    EXPECT_TRUE(f.contains(QStringLiteral("##$FIT POINTS=40")));
    EXPECT_TRUE(f.contains(QStringLiteral("##XUNITS=SECONDS")));
    // A default fit result gives no notes at all.
    EXPECT_TRUE(notesJcampAjustement(TAjustementCinetique{}).empty()) << "no fit, no label";
}

TEST(Jcamp, CinetiqueEnSecondesTitreDuCommentaireEnASCII)
{
    Tgraphe g;
    remplitCinetique(g, {0.0, 2.0, 4.0}, {1.5, 1.25, 0.0625});
    const TContexteExport c{contexte.executable, QStringLiteral("Décoloration à 590 nm, λmax"), contexte.dateHeure};
    const QStringList f = fichierJcampCinetique(g, c, QString()).lignes;
    // λ has no ASCII form and becomes '?', while é and à lose their accents.
    EXPECT_EQ(f[0], QStringLiteral("##TITLE=Decoloration a 590 nm, ?max"));
    // A data type that readers know, time in a standard unit, and a
    // private label that says what the curve is.
    EXPECT_EQ(f[2], QStringLiteral("##DATA TYPE=UV/VIS SPECTRUM"));
    EXPECT_EQ(f[5], QStringLiteral("##OWNER=PUBLIC DOMAIN"));
    EXPECT_EQ(f[6], QStringLiteral("##$KINETICS=ABSORBANCE AGAINST TIME AT ONE WAVELENGTH"));
    EXPECT_EQ(f[7], QStringLiteral("##XUNITS=SECONDS"));
    EXPECT_EQ(f.mid(f.indexOf(QStringLiteral("##XYPOINTS=(XY..XY)"))),
              lignes({"##XYPOINTS=(XY..XY)", "0, 1.5", "2, 1.25", "4, 0.0625", "##END="}));
    // Every line must be at most 80 characters and use only printable ASCII, 0x20 to 0x7E.
    for (const QString& l : f) {
        EXPECT_LE(l.size(), 80) << l.toStdString();
        for (const QChar ch : l) EXPECT_TRUE(ch.unicode() >= 0x20 && ch.unicode() < 0x7F) << l.toStdString();
    }
}

// A NaN and an infinite point are left out, counted, and the labels
// describe the points written.
TEST(Jcamp, PointsNonFinisEcartesEtComptes)
{
    Tgraphe g;
    // An infinite wavelength and a NaN absorbance each drop their point, leaving 2, written in the
    // order 500 then 800.
    remplitSpectre(g, {800.0, HUGE_VAL, 600.0, 500.0}, {0.1, 0.2, std::nan(""), 0.4});
    const TFichierJcamp f = fichierJcampSpectre(g, contexte, QStringLiteral("marie"));
    EXPECT_EQ(f.pointsEcartes, 2);
    EXPECT_EQ(f.lignes.mid(f.lignes.indexOf(QStringLiteral("##FIRSTX=500"))),
              lignes({"##FIRSTX=500", "##LASTX=800", "##NPOINTS=2", "##FIRSTY=0.4", "##XYPOINTS=(XY..XY)",
                      "500, 0.4", "800, 0.1", "##END="}));

    Tgraphe c;
    // Both points drop here: NPOINTS is 0, and no FIRSTY or data line follows it.
    remplitCinetique(c, {0.0, 2.0}, {-HUGE_VAL, std::nan("")});
    const TFichierJcamp vide = fichierJcampCinetique(c, contexte, QString());
    EXPECT_EQ(vide.pointsEcartes, 2);
    EXPECT_EQ(vide.lignes.mid(vide.lignes.indexOf(QStringLiteral("##NPOINTS=0"))),
              lignes({"##NPOINTS=0", "##XYPOINTS=(XY..XY)", "##END="}));
}

TEST(Jcamp, TitreLongCoupeEtExtension)
{
    // A 100-character text is cut to the 72 allowed.
    EXPECT_EQ(texteJcamp(QString(100, u'x'), 72).size(), 72);
    EXPECT_TRUE(estFormatJcamp(QStringLiteral("/tmp/essai.JDX")));
    EXPECT_TRUE(estFormatJcamp(QStringLiteral("essai.jdx")));
    // Only .jdx is recognised, in either case; .dx is not.
    EXPECT_FALSE(estFormatJcamp(QStringLiteral("essai.dx")));
}

} // namespace

namespace {

// A file a person (or another spectroscopy program) can open.
TEST(Jcamp, FichierDExemple)
{
    Tgraphe g;
    std::vector<double> x, a;
    // The 201 points run from 700 down to 500 nm, a Gaussian band of height 1.2 centred at 590 nm.
    for (int k = 0; k < 201; ++k) {
        x.push_back(700.0 - k);
        a.push_back(1.2 * std::exp(-0.5 * std::pow((700.0 - k - 590.0) / 30.0, 2)));
    }
    remplitSpectre(g, x, a);
    // The file goes to the path given by fichierSortieEssais, not to a temporary folder.
    const QString chemin = fichierSortieEssais(QStringLiteral("spectre-exemple.jdx"));
    ASSERT_EQ(ecritFichierExport(chemin, fichierJcampSpectre(g, contexte, QStringLiteral("lumko")).lignes), QString());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texte = f.readAll();
    // The 3-point file above had 19 lines; with 201 points it has 16 fixed lines plus 201, which
    // is 19 + 201 − 3 = 217.
    EXPECT_EQ(texte.count("\r\n"), 19 + 201 - 3);
    EXPECT_TRUE(texte.endsWith("##END=\r\n"));
}

} // namespace
