// The "Étalonnage" window driven as a user would: typed standards, readings
// from an instrument, kept curves, its file, and what a screen reader finds.
#include "etalonnage/TFormEtalonnage.h"

#include "ImpressionQString.h"
#include "SortieEssais.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QSpinBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>

namespace {

// Each test gets a fresh window under a French default locale, so numbers are typed and shown with
// a decimal comma. TearDown puts back the C locale so later tests are not affected.
class FormEtalonnage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // User messages are collected in messages instead of being shown, and tests compare them
        // word for word.
        f.signale = [this](const QString& t) { messages << t; };
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // QTableWidget::item returns nullptr where no item exists, so the row must already have been
    // added, for example by "Ajouter un étalon".
    void tape(QTableWidget* t, int r, int c, const char* texte)
    {
        t->item(r, c)->setText(QString::fromUtf8(texte));
    }
    // Controls are found by accessible name, which chaqueControleANom requires of every control. A
    // missing name returns nullptr, and the callers click the result directly.
    QAbstractButton* bouton(const QString& nom)
    {
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
            if (b->accessibleName() == nom) return b;
        return nullptr;
    }

    TFormEtalonnage f;
    QStringList messages;
};

TEST_F(FormEtalonnage, etalonsTapesEtInconnuesMesurees)
{
    // Five standards in French notation. They are the same points as in TSerieEtalonnageTest, so
    // the same line is expected.
    const char* c[] = {"0,02", "0,04", "0,06", "0,08", "0,10"};
    const char* a[] = {"0,143", "0,281", "0,428", "0,566", "0,709"};
    for (int i = 0; i < 5; ++i) {
        bouton(QStringLiteral("Ajouter un étalon"))->click();
        tape(f.Etalons, i, 0, c[i]);
        tape(f.Etalons, i, 1, a[i]);
    }
    // Each typed cell refits the line at once. No other action comes between the typing and
    // reading Resultat.
    EXPECT_TRUE(f.Resultat->text().startsWith(QStringLiteral("Pente = 7,08 ± 0,04 L/mmol")))
        << f.Resultat->text().toStdString();
    EXPECT_EQ(f.Resultat->accessibleName(), QStringLiteral("Résultat de l'étalonnage"));
    // Each standard's residual: 0,709 - (7,085 × 0,10 + 0,0003).
    EXPECT_EQ(f.Etalons->item(4, 2)->text(), QStringLiteral("0,0002"));
    // With no mesure callback set, the window offers no instrument reading.
    EXPECT_FALSE(f.MesureInconnueBtn->isEnabled()) << "no instrument given";

    // Readings are taken from the back. The first click gets 0,350, the second gets 0,612, and the
    // third finds the list empty and reports std::nullopt.
    std::vector<double> lectures{0.612, 0.350};
    int lambdaLu = 0;
    // The instrument answers at once here; a failed reading tells none.
    f.mesure = [&](int lambda, const TFormEtalonnage::TFinMesure& fin) {
        lambdaLu = lambda;
        if (lectures.empty()) {
            fin(std::nullopt);
            return true;
        }
        const double v = lectures.back();
        lectures.pop_back();
        fin(v);
        // Returning true tells the window the instrument accepted the request. The result comes
        // separately through fin.
        return true;
    };
    // actualise runs after mesure is set, so the window now sees an instrument and enables its
    // reading button.
    f.actualise();
    f.LambdaSE->setValue(520);
    f.MesureInconnueBtn->click();
    f.MesureInconnueBtn->click();
    f.MesureInconnueBtn->click();  // the reading fails: nothing added
    EXPECT_EQ(lambdaLu, 520);
    ASSERT_EQ(f.Inconnues->rowCount(), 2);
    // 0,350 on the line of slope 7,085 and intercept 0,0003 gives (0,350 − 0,0003) / 7,085 ≈
    // 0,0494. The ± part comes from the fit's uncertainty.
    EXPECT_EQ(f.Inconnues->item(0, 2)->text(), QStringLiteral("0,0494 ± 0,0012 mmol/L"));
    // A screen reader gets the whole sentence through AccessibleTextRole, not just the
    // concentration shown in the cell.
    EXPECT_EQ(f.Inconnues->item(0, 2)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Inconnue 1 : A = 0,350 → c = 0,0494 ± 0,0012 mmol/L"));

    f.resize(640, 720);
    f.show();
    // The screenshot is only written to the test output folder. Nothing is checked against it.
    f.grab().save(fichierSortieEssais(QStringLiteral("etalonnage.png")));

    // One page: the line, each unknown's sentence and the standards, as text.
    const QString pdf = fichierSortieEssais(QStringLiteral("etalonnage.pdf"));
    // The window asks this factory for its printer, so printing goes to a PDF file instead of a
    // print dialog.
    f.imprimante = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    };
    bouton(QStringLiteral("Imprimer…"))->click();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The text is read back with the external pdftotext tool, waiting up to 20 s. Without the tool
    // the test stops here.
    ASSERT_TRUE(pdftotext.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
    // simplified() folds every line break and run of spaces into one space, so only word order
    // matters, not the page layout.
    const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const QString& attendu : {QStringLiteral("Étalonnage à 520 nm"), QStringLiteral("R² = 0,99992"),
                                   QStringLiteral("Inconnue 2 : A = 0,612 → c = 0,0863 ± 0,0012 mmol/L"),
                                   QStringLiteral("0,566")})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << " in " << texte.toStdString();
    QProcess pages;
    pages.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(pages.waitForFinished(20000));
    // pdfinfo reports the page count. The test asks for exactly one page.
    EXPECT_TRUE(QString::fromUtf8(pages.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    // A standard measured in place of a typed absorbance.
    lectures = {0.430};
    // The current cell picks which standard the measured absorbance replaces: row 2, the
    // absorbance column.
    f.Etalons->setCurrentCell(2, 1);
    f.MesureEtalonBtn->click();
    EXPECT_EQ(f.serie().etalons[2].absorbance, 0.430);
    // Column 3 records where the absorbance came from. It reads "mesure" for a reading, and a kept
    // curve's name in the next test.
    EXPECT_EQ(f.Etalons->item(2, 3)->text(), QStringLiteral("mesure"));

    // An instrument that is not free: the user is told, nothing changes.
    f.mesure = [](int, const TFormEtalonnage::TFinMesure&) { return false; };
    f.MesureInconnueBtn->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              QStringLiteral("L'instrument n'est pas libre : connecter, ou attendre la fin de la mesure en cours."));
    EXPECT_EQ(f.Inconnues->rowCount(), 2);
    messages.clear();

    tape(f.Etalons, 0, 0, "abc");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("« abc » n'est pas un nombre."));
    // The bad text is rejected and the cell is rewritten with the concentration still held, 0,02.
    EXPECT_EQ(f.Etalons->item(0, 0)->text(), QStringLiteral("0,02")) << "the cell shows the value kept";
}

TEST_F(FormEtalonnage, courbesConserveesEtFichier)
{
    // The callback ignores the wavelength and always offers two kept curves, at absorbance 0,2 and
    // 0,4.
    f.absorbancesConservees = [](int) {
        return std::vector<std::pair<QString, double>>{{QStringLiteral("Courbe 1"), 0.2}, {QStringLiteral("Courbe 2"), 0.4}};
    };
    f.actualise();
    f.ConserveesBtn->click();
    ASSERT_EQ(f.Etalons->rowCount(), 2);
    EXPECT_EQ(f.Etalons->item(1, 3)->text(), QStringLiteral("Courbe 2"));
    EXPECT_EQ(f.Etalons->currentRow(), 0) << "ready for the first concentration";
    // Both standards have absorbances but no concentration yet, so there are no points to fit.
    EXPECT_TRUE(f.Resultat->text().startsWith(QStringLiteral("Pas de droite d'étalonnage")));
    tape(f.Etalons, 0, 0, "1");
    tape(f.Etalons, 1, 0, "2");
    bouton(QStringLiteral("Ajouter un étalon"))->click();
    tape(f.Etalons, 2, 0, "3");
    // With 1, 2 and 3 against 0,2, 0,4 and 0,61 there are three complete points, enough for a
    // line.
    tape(f.Etalons, 2, 1, "0,61");
    f.OrigineCB->setChecked(true);
    const QString droite = f.Resultat->text();
    // When the line is forced through the origin, its text gives no intercept.
    EXPECT_FALSE(droite.contains(QStringLiteral("ordonnée")));

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("etalonnage.csv"));
    f.choisitFichierAEcrire = [&] { return fichier; };
    bouton(QStringLiteral("Enregistrer…"))->click();
    // The save dialog is replaced by a fixed path in a temporary folder. Success must raise no
    // message.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

    TFormEtalonnage autre;
    autre.choisitFichierALire = [&] { return fichier; };
    autre.signale = [this](const QString& t) { messages << t; };
    for (QAbstractButton* b : autre.findChildren<QAbstractButton*>())
        if (b->accessibleName() == QStringLiteral("Ouvrir…")) b->click();
    // A second window reads the file and shows the same result text, the same through-origin
    // setting and all three standards. So the file holds everything that result depends on.
    EXPECT_EQ(autre.Resultat->text(), droite);
    EXPECT_TRUE(autre.OrigineCB->isChecked());
    EXPECT_EQ(autre.Etalons->rowCount(), 3);

    // A named pipe is refused at once, and a file too big refused whole:
    // nothing of the calibration shown changes.
    const QString tube = dossier.filePath(QStringLiteral("tube.csv"));
    // POSIX mkfifo creates the named pipe, so this part of the test needs a POSIX system.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString grand = dossier.filePath(QStringLiteral("grand.csv"));
    {
        QFile g(grand);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // The header is 18 bytes because É takes two bytes in UTF-8. The 2 MiB of newlines follow
        // it, well past the 1 Mo limit.
        ASSERT_EQ(g.write(QByteArray("Étalonnage Lumko\n") + QByteArray(2 * 1024 * 1024, '\n')), 2 * 1024 * 1024 + 18);
    }
    for (const QString& chemin : {tube, grand}) {
        // The lambda captures chemin by reference but is called inside the same iteration, while
        // chemin still names the current path.
        autre.choisitFichierALire = [&] { return chemin; };
        for (QAbstractButton* b : autre.findChildren<QAbstractButton*>())
            if (b->accessibleName() == QStringLiteral("Ouvrir…")) b->click();
    }
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("c'est un tube nommé, pas un fichier ordinaire."))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].endsWith(QStringLiteral("il est trop grand pour un étalonnage (plus de 1 Mo)."))) << messages[1].toStdString();
    // Both refusals leave the result exactly as the good file had set it.
    EXPECT_EQ(autre.Resultat->text(), droite);
    messages.clear();

    // The folder "absent" does not exist, so writing fails and the user is told the calibration
    // was not saved.
    f.choisitFichierAEcrire = [&] { return dossier.filePath(QStringLiteral("absent/etalonnage.csv")); };
    bouton(QStringLiteral("Enregistrer…"))->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("L'étalonnage n'a pas été enregistré dans ")))
        << messages[0].toStdString();
}

TEST_F(FormEtalonnage, chaqueControleANom)
{
    for (QWidget* w : f.findChildren<QWidget*>()) {
        // What the keyboard reaches (a table's corner button is not).
        const bool controle = w->focusPolicy() != Qt::NoFocus && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                              || qobject_cast<QTableWidget*>(w) || qobject_cast<QComboBox*>(w));
        if (controle) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
}

} // namespace
