// The file for spreadsheets as LibreOffice Calc opens it under a French
// locale: converted by soffice to a flat OpenDocument sheet, whose cells say
// whether they hold numbers. Skipped where soffice is not installed.
#include "FichiersEssai.h"
#include "LocaleScope.h"

#include "export/TexteTableur.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// One cell as read back from the flat sheet: its value type and value as attribute text, and its
// text with the surrounding blanks trimmed.
struct TCellule {
    QString type;   // office:value-type: float, string, date...; empty for an empty cell
    QString valeur; // office:value, or office:date-value
    QString texte;
};

// The sheet's rows, each cell once (repeated empty cells spelt out).
std::vector<std::vector<TCellule>> rangees(const QByteArray& xml)
{
    // A cell met before any row has started is dropped by the r.empty() check below.
    std::vector<std::vector<TCellule>> r;
    QXmlStreamReader lecteur(xml);
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (!lecteur.isStartElement()) continue;
        // Each row start opens a new vector, and the cells that follow it are appended to
        // r.back().
        if (lecteur.qualifiedName() == QStringLiteral("table:table-row")) r.emplace_back();
        if (lecteur.qualifiedName() != QStringLiteral("table:table-cell") || r.empty()) continue;
        const QXmlStreamAttributes a = lecteur.attributes();
        // A date cell's valeur is its office:date-value rather than office:value, so the date test
        // below can match its ISO text with startsWith.
        const QString date = a.value(QStringLiteral("office:date-value")).toString();
        TCellule c{a.value(QStringLiteral("office:value-type")).toString(),
                   date.isEmpty() ? a.value(QStringLiteral("office:value")).toString() : date, {}};
        // When the repeat attribute is missing, toInt gives 0 and the max makes it 1. For example,
        // number-columns-repeated="3" gives three copies of the cell.
        const int fois = std::max(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
        // The file is indented: the blanks around a paragraph are not the cell's.
        c.texte = lecteur.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        // At most 64 copies are made, which bounds how far a widely repeated cell can grow a row.
        // The checks only look at the first four cells.
        for (int k = 0; k < fois && k < 64; ++k) r.back().push_back(c);
    }
    return r;
}

TEST(TableurLibreOffice, unTableurFrancaisLitDesNombres)
{
    // An empty path means soffice was not found on the PATH, so the test is skipped rather than
    // failed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice (LibreOffice) n'est pas installé sur cette machine";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::vector<TCourbeTableur> courbes{
        {QStringLiteral("Courbe courante"), {400, 401, 402}, {0.125, 0.25, 1.5}},
        {QStringLiteral("Colorant; dilué"), {401, 402, 403}, {-0.0625, 2e-05, 1234.5}},
        {QStringLiteral("Référence"), {400, 401, 402, 403}, {0.5, 0.75, 1, 1.25}}};
    const TEnteteTableur entete{QStringLiteral("Lumko – spectres (absorbance)"),
                                QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)),
                                reglagesSpectre(400, 403, QStringLiteral("moyenne"), std::nullopt)};
    const QString csv = dossier.filePath(QStringLiteral("mesures.csv"));
    // The CSV is written exactly as it would be for a French user, with ";" between columns and
    // "," as the decimal separator.
    ecritFichierEssai(csv, octetsTableur(lignesTableurSpectres(courbes, entete, LocaleScope::francais())));

    // What a French user's Calc does once ";" is ticked in its import box:
    // the file's own separator and character set, the rest from the locale.
    QProcess p;
    // Setting both LC_ALL and LANG makes soffice run under the French locale, which decides how
    // decimal commas and dates are recognised.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dossier.path());
    // The profile inside the temporary folder keeps this run from reading or changing the user's
    // own LibreOffice settings.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                          QUrl::fromLocalFile(dossier.filePath(QStringLiteral("profil"))).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("--infilter=CSV:59,34,76,1"), QStringLiteral("--convert-to"),
                      QStringLiteral("fods"), QStringLiteral("--outdir"), dossier.path(), csv});
    ASSERT_TRUE(p.waitForStarted(10'000)) << p.errorString().toStdString();
    // 180000 ms is the three minutes named in the failure message. On timeout the process is
    // killed and waited for before failing.
    if (!p.waitForFinished(180'000)) {
        p.kill();
        p.waitForFinished(5'000);
        FAIL() << "soffice n'a pas fini en 3 minutes";
    }
    // With --convert-to fods, the output is named after the input's base name and placed in
    // --outdir.
    const QByteArray xml = litFichierEssai(dossier.filePath(QStringLiteral("mesures.fods")));
    ASSERT_FALSE(xml.isEmpty()) << p.readAllStandardError().toStdString() << p.readAllStandardOutput().toStdString();

    const auto r = rangees(xml);
    // The 11 rows are: title, Date, Plage, Vitesse, Courbes, the blank line, the column header and
    // four data rows. There is no Blanc row because the blank range is nullopt.
    ASSERT_EQ(r.size(), 11U);
    EXPECT_EQ(r[0][0].texte, QStringLiteral("Lumko – spectres (absorbance)"));
    ASSERT_GE(r[1].size(), 2U);
    // A date type shows that Calc read 10/12/2026 as a date; the check in the next line then
    // confirms it was taken day first.
    EXPECT_EQ(r[1][1].type, QStringLiteral("date")) << "day first, as in France";
    EXPECT_TRUE(r[1][1].valeur.startsWith(QStringLiteral("2026-12-10T14:05:09"))) << r[1][1].valeur.toStdString();
    ASSERT_GE(r[4].size(), 4U);
    // The ";" inside the quoted name stayed in a single cell.
    EXPECT_EQ(r[4][2].texte, QStringLiteral("Colorant; dilué"));
    EXPECT_EQ(r[6][0].texte, QStringLiteral("λ (nm)"));
    EXPECT_EQ(r[6][2].texte, QStringLiteral("Colorant; dilué"));
    // These are office:value texts, which always use "." whatever the locale. A cell is empty
    // where a curve has no point at that wavelength: Courbe courante has none at 403, Colorant
    // none at 400.
    const std::vector<std::vector<const char*>> valeurs{{"400", "0.125", "", "0.5"},
                                                        {"401", "0.25", "-0.0625", "0.75"},
                                                        {"402", "1.5", "0.00002", "1"},
                                                        {"403", "", "1234.5", "1.25"}};
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        // Data rows start after the seven header rows, at index 7.
        const std::vector<TCellule>& rangee = r[7 + i];
        ASSERT_GE(rangee.size(), 4U) << i;
        for (std::size_t j = 0; j < 4; ++j) {
            const QString attendue = QString::fromLatin1(valeurs[i][j]);
            // An empty cell must carry no value type at all, not a string type.
            EXPECT_EQ(rangee[j].type, attendue.isEmpty() ? QString() : QStringLiteral("float")) << i << " " << j;
            EXPECT_EQ(rangee[j].valeur, attendue) << i << " " << j;
        }
    }
}

} // namespace
