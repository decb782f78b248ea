// The report's page read back from the PDF: what the user typed, the date,
// the settings, the graph with the peaks' labels when they are marked, the
// table of peaks, the curves by their names and the results, on one A4 page
// in portrait, whatever the page's printer was set to.
#include "LocaleScope.h"
#include "RapportEssai.h"

#include "common/ArrondiErreur.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class PageRapport : public RapportEssai {
protected:
    // The PDF's text, after the whole road to a file of the test output.
    QString rapportPdf(const QString& nom)
    {
        chemin_ = fichierSortieEssais(nom);
        QFile::remove(chemin_);
        demande_ = demandePdf();
        EXPECT_TRUE(actions().RapportClick()) << erreurs_.join(u'\n').toStdString();
        verifiePageA4(chemin_);
        return textePdf(chemin_);
    }

    static void verifiePageA4(const QString& pdf)
    {
        const QString info = infoPdf(pdf);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        const QRegularExpressionMatch taille =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts \\(A4\\)")).match(info);
        ASSERT_TRUE(taille.hasMatch()) << info.toStdString();
        EXPECT_LT(taille.captured(1).toDouble(), taille.captured(2).toDouble()) << "portrait";
    }

    // The screen's layout is back: the next point of a scan lands in the window.
    void verifieEcranIntact(const TRectangle& courbe)
    {
        EXPECT_EQ(g_.canvas, &ecran_);
        EXPECT_EQ(g_.LimiteCourbe, courbe);
        EXPECT_EQ(g_.largeurEcran, 542);
        EXPECT_FALSE(g_.ImprimanteMonochrome);
    }
};

void contientTout(const QString& texte, const QStringList& attendus)
{
    ASSERT_FALSE(texte.isEmpty()) << "pdftotext (poppler-utils, scripts/setup) read nothing";
    for (const QString& a : attendus) EXPECT_TRUE(texte.contains(a)) << a.toStdString() << "\n in: " << texte.toStdString();
}

struct CasPics {
    const char* nom;
    bool marques;
};

class PicsRapport : public PageRapport, public ::testing::WithParamInterface<CasPics> {};

// The peaks' table is there whenever the current curve has peaks; their
// labels on the graph only when they are marked on screen ("Pics").
TEST_P(PicsRapport, spectreNomsReglagesPicsCourbesEtResultats)
{
    const LocaleScope francais(LocaleScope::francais());
    prepareSpectre();
    const TRectangle courbe = g_.LimiteCourbe;
    pics_.actifs = GetParam().marques;
    contenu_.genre = QStringLiteral("Spectre");
    contenu_.reglages = {{QStringLiteral("Domaine"), QStringLiteral("350 à 700 nm")},
                         {QStringLiteral("Vitesse"), QStringLiteral("moyenne")},
                         {QStringLiteral("Blanc"), QStringLiteral("350 à 700 nm")}};
    contenu_.pics = &pics_;
    actions().complements = [] {
        return std::vector<TSectionRapport>{{QStringLiteral("Étalonnage à 520 nm"), {QStringLiteral("Pente = 1,234 L/mmol")}}};
    };
    const QString texte = rapportPdf(QStringLiteral("rapport-spectre-%1.pdf").arg(QString::fromLatin1(GetParam().nom)));
    contientTout(texte, {QStringLiteral("Dosage du bleu"), QStringLiteral("Spectre"),
                         QStringLiteral("Le jeudi 12 juin 2025 à 14:32"), QStringLiteral("Opérateur : Marie Curie"),
                         QStringLiteral("Échantillon : E131 dilué"), QStringLiteral("Commentaire : cuve de 1 cm, 20 °C"),
                         QStringLiteral("Réglages de l'appareil : Domaine : 350 à 700 nm ; Vitesse : moyenne ; "
                                        "Blanc : 350 à 700 nm"),
                         QStringLiteral("Pics de la courbe courante"), QStringLiteral("λ (nm)"),
                         QStringLiteral("Courbes"), QStringLiteral("Courbe courante : 176 points, de 350 à 700 nm"),
                         QStringLiteral("Colorant E131 : 176 points, de 350 à 700 nm"),
                         QStringLiteral("Étalonnage à 520 nm Pente = 1,234 L/mmol")});
    const std::vector<TPic>& pics = pics_.pics();
    ASSERT_EQ(pics.size(), 2u) << "the two bands";
    for (const TPic& pic : pics) {
        const QString lambda = nombreFixe(pic.x, 1);
        contientTout(texte, {lambda + u' ' + nombreFixe(pic.y, 3)});
        EXPECT_EQ(texte.contains(lambda + QStringLiteral(" nm")), GetParam().marques)
            << "the label over the peak, " << lambda.toStdString();
    }
    verifieEcranIntact(courbe);
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Rapport enregistré : %1").arg(chemin_)});
}

INSTANTIATE_TEST_SUITE_P(Pics, PicsRapport, ::testing::Values(CasPics{"pics-marques", true}, CasPics{"pics-caches", false}),
                         [](const auto& info) { return info.param.marques ? std::string("marques") : std::string("caches"); });

// A run: its settings, its fit and its markers, its curves with the fit's.
TEST_F(PageRapport, cinetiqueReglagesAjustementEtReperes)
{
    const LocaleScope francais(LocaleScope::francais());
    prepareCinetique();
    const TRectangle courbe = g_.LimiteCourbe;
    contenu_.genre = QStringLiteral("Cinétique");
    contenu_.reglages = {{QStringLiteral("Longueur d'onde"), QStringLiteral("650 nm")},
                         {QStringLiteral("Pas de temps"), QStringLiteral("1 s")},
                         {QStringLiteral("Durée"), QStringLiteral("120 s")}};
    contenu_.resultats = {{QStringLiteral("Ajustement"), {QStringLiteral("Premier ordre : k = 0,0250 ± 0,0004 s⁻¹ ; R² = 0,9991 (120 points)")}},
                          {QStringLiteral("Repères"), {QStringLiteral("30 s : ajout du réactif")}}};
    const QString texte = rapportPdf(QStringLiteral("rapport-cinetique-page.pdf"));
    contientTout(texte, {QStringLiteral("Dosage du bleu"), QStringLiteral("Cinétique"),
                         QStringLiteral("Longueur d'onde : 650 nm ; Pas de temps : 1 s ; Durée : 120 s"),
                         QStringLiteral("Ajustement Premier ordre : k = 0,0250 ± 0,0004 s"),
                         QStringLiteral("R² = 0,9991 (120 points)"), QStringLiteral("Repères 30 s : ajout du réactif"),
                         QStringLiteral("Courbe courante : 120 points, de 0 à 119 s"),
                         QStringLiteral("Ajustement : 120 points, de 0 à 119 s")});
    EXPECT_FALSE(texte.contains(QStringLiteral("Pics"))) << "a run has no peaks";
    verifieEcranIntact(courbe);
}

// Thirty curves, long names: the texts get smaller, the page stays one, and
// the graph keeps a third of it.
TEST_F(PageRapport, beaucoupDeCourbesTiennentSurUnePage)
{
    prepareSpectre();
    for (int i = 0; i < 30; ++i) {
        Tdonnees c = g_.listeDonnees.front();
        c.nom = QStringLiteral("Solution étalon numéro %1 diluée au dixième dans le tampon").arg(i + 1);
        g_.listeDonnees.push_back(c);
    }
    contenu_.genre = QStringLiteral("Spectre");
    const QString texte = rapportPdf(QStringLiteral("rapport-trente-courbes.pdf"));
    contientTout(texte, {QStringLiteral("Solution étalon numéro 1 diluée"), QStringLiteral("Solution étalon numéro 30 diluée")});
}

// "Imprimer…" goes to the printer the print dialog gives, as the user set it
// up, turned to portrait.
TEST_F(PageRapport, imprimeSurLImprimanteChoisie)
{
    prepareSpectre();
    contenu_.genre = QStringLiteral("Spectre");
    imprimePdf_ = fichierSortieEssais(QStringLiteral("rapport-imprime.pdf"));
    QFile::remove(imprimePdf_);
    demande_ = demandePdf();
    demande_->destination = TDestinationRapport::imprimante;
    ASSERT_TRUE(actions().RapportClick()) << erreurs_.join(u'\n').toStdString();
    EXPECT_EQ(imprimantes_, 1);
    EXPECT_TRUE(propositions_.isEmpty()) << "no save dialog";
    verifiePageA4(imprimePdf_);
    contientTout(textePdf(imprimePdf_), {QStringLiteral("Dosage du bleu"), QStringLiteral("Opérateur : Marie Curie")});
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Rapport imprimé")});
}

} // namespace
