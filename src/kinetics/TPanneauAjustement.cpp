/*
 * Fits a kinetic model to a run's readings, live, and shows the result under the run's graph. The
 * run's signals feed each reading, or the whole set when it is replaced or cleared, into direct_,
 * which returns a result text and a spoken announcement. Every change of a control goes through
 * appliqueReglages, which passes the on/off switch, the model and the time window to direct_ and
 * redraws. traceCourbe puts the dashed model as the only data curve of the run's graph and then
 * calls traceResidus, which fills a second graph owned by the panel. The residuals view draws that
 * graph, so the destructor deletes the view before the graph is freed.
 */
#include "kinetics/TPanneauAjustement.h"

#include "graph/TVueGraphe.h"
#include "graph/Tgraphe.h"
#include "kinetics/TexteAjustement.h"
#include "kinetics/run/TRunCinetique.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Same order as the items added to OrdreCB, so the box's current index picks the model here.
constexpr TModeleCinetique modeles[] = {TModeleCinetique::ordre0, TModeleCinetique::ordre1, TModeleCinetique::ordre2,
                                        TModeleCinetique::vitesseInitiale, TModeleCinetique::automatique};

// A spin box of whole seconds, 0 to 999999, used for both ends of the fit window.
QSpinBox* secondes(const QString& nom, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setRange(0, 999999);
    s->setSuffix(QStringLiteral(" s"));
    s->setAccessibleName(nom);
    return s;
}

} // namespace

TPanneauAjustement::TPanneauAjustement(TRunCinetique& run, Tgraphe& graphe, std::function<void()> redessine,
                                       QWidget* parent)
    : QWidget(parent), run_(run), graphe_(graphe), redessine_(std::move(redessine))
{
    AjustementCB = new QCheckBox(QStringLiteral("Ajustement"), this);
    AjustementCB->setAccessibleName(AjustementCB->text());
    AjustementCB->setToolTip(QStringLiteral("Ajuster un modèle cinétique aux lectures, à mesure qu'elles arrivent"));
    OrdreCB = new QComboBox(this);
    for (const TModeleCinetique m : modeles) OrdreCB->addItem(nomModele(m));
    // Index 1 is ordre1, so a first-order fit is the default.
    OrdreCB->setCurrentIndex(1);
    OrdreCB->setAccessibleName(QStringLiteral("Ordre"));
    OrdreCB->setToolTip(QStringLiteral("« Automatique » choisit l'ordre par le critère d'Akaike, qui pénalise chaque paramètre"));
    FenetreCB = new QCheckBox(QStringLiteral("Entre"), this);
    FenetreCB->setAccessibleName(QStringLiteral("Fenêtre de temps"));
    FenetreCB->setToolTip(QStringLiteral("N'ajuster que les lectures entre deux instants"));
    DebutSE = secondes(QStringLiteral("Début de la fenêtre"), this);
    FinSE = secondes(QStringLiteral("Fin de la fenêtre"), this);
    // The default window, once turned on, is 0 to 60 s.
    FinSE->setValue(60);
    Resultat = new QLabel(this);
    Resultat->setAccessibleName(QStringLiteral("Résultat de l'ajustement"));
    Resultat->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Resultat->setFocusPolicy(Qt::StrongFocus);
    Resultat->setWordWrap(true);
    ReperesBtn = new QPushButton(QStringLiteral("Entre les repères"), this);
    ReperesBtn->setAccessibleName(ReperesBtn->text());
    ReperesBtn->setToolTip(QStringLiteral("N'ajuster que les lectures entre le premier et le dernier repère"));
    ResidusCB = new QCheckBox(QStringLiteral("Résidus"), this);
    ResidusCB->setAccessibleName(ResidusCB->text());
    ResidusCB->setToolTip(QStringLiteral("Montrer sous le graphe l'écart de chaque lecture au modèle"));
    grapheResidus_ = std::make_unique<Tgraphe>();
    grapheResidus_->mondeX->nom = QStringLiteral("t");
    grapheResidus_->mondeX->unite = QStringLiteral("s");
    grapheResidus_->mondeAbs->nom = QStringLiteral("résidu");
    // The residuals' Y axis is the absorbance world, so the values traceResidus writes into
    // mondeAbs are the ones drawn.
    grapheResidus_->mondeY = grapheResidus_->mondeAbs.get();
    grapheResidus_->legende = false;
    // Hidden until traceResidus finds ResidusCB checked and the fit active.
    Residus = new TVueGraphe(*grapheResidus_, this);
    Residus->setAccessibleName(QStringLiteral("Résidus de l'ajustement"));
    Residus->setMinimumHeight(110);
    Residus->setVisible(false);
    CopieBtn = new QPushButton(QStringLiteral("Copier le résultat"), this);
    CopieBtn->setAccessibleName(CopieBtn->text());
    CopieBtn->setToolTip(QStringLiteral("Le résultat en texte et en lignes nom, valeur, erreur pour un tableur"));

    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(6, 2, 6, 2);
    auto* ordre = new QLabel(QStringLiteral("Ordre"), this);
    ordre->setBuddy(OrdreCB);
    auto* et = new QLabel(QStringLiteral("et"), this);
    et->setBuddy(FinSE);
    // Two rows of controls, so that a narrow window cuts no caption.
    grille->addWidget(AjustementCB, 0, 0);
    grille->addWidget(ordre, 0, 1);
    grille->addWidget(OrdreCB, 0, 2, 1, 2);
    grille->addWidget(ResidusCB, 0, 4);
    grille->addWidget(CopieBtn, 0, 5);
    grille->addWidget(FenetreCB, 1, 0);
    grille->addWidget(DebutSE, 1, 1, 1, 2);
    grille->addWidget(et, 1, 3);
    grille->addWidget(FinSE, 1, 4);
    grille->addWidget(ReperesBtn, 1, 5);
    grille->setColumnStretch(6, 1);
    grille->addWidget(Resultat, 2, 0, 1, 7);
    grille->addWidget(Residus, 3, 0, 1, 7);

    action_ = new QAction(QStringLiteral("Ajustement"), this);
    action_->setCheckable(true);
    action_->setToolTip(AjustementCB->toolTip());
    // The action and the box mirror each other; setChecked with an unchanged state emits no
    // toggled, which ends the loop after one round.
    connect(action_, &QAction::toggled, AjustementCB, &QCheckBox::setChecked);
    connect(AjustementCB, &QCheckBox::toggled, action_, &QAction::setChecked);
    // Both check boxes reapply the settings; the order box and the spin boxes are connected on the
    // next lines.
    for (QObject* controle : {static_cast<QObject*>(AjustementCB), static_cast<QObject*>(FenetreCB)})
        connect(qobject_cast<QCheckBox*>(controle), &QCheckBox::toggled, this, &TPanneauAjustement::appliqueReglages);
    connect(OrdreCB, &QComboBox::currentIndexChanged, this, &TPanneauAjustement::appliqueReglages);
    connect(DebutSE, &QSpinBox::valueChanged, this, &TPanneauAjustement::appliqueReglages);
    connect(FinSE, &QSpinBox::valueChanged, this, &TPanneauAjustement::appliqueReglages);
    connect(CopieBtn, &QPushButton::clicked, this, &TPanneauAjustement::CopieClick);
    connect(ReperesBtn, &QPushButton::clicked, this, &TPanneauAjustement::ReperesClick);
    connect(ResidusCB, &QCheckBox::toggled, this, &TPanneauAjustement::traceResidus);
    connect(&direct_, &TAjustementDirect::resultatChange, this, &TPanneauAjustement::resultatChange);
    connect(&direct_, &TAjustementDirect::annonce, this, &TPanneauAjustement::annonce);
    // Runs before appliqueReglages, so direct_ already holds the run's readings when the first
    // settings reach it.
    relieRun(run);
    appliqueReglages();
}

// The run's readings, as they come and as they are replaced.
void TPanneauAjustement::relieRun(TRunCinetique& run)
{
    // Hands direct_ the run's first n readings all at once; n is clamped to [0, tailleVecteur] so
    // that a count beyond the arrays never reads past them, and a run with 0 points gives two
    // empty vectors.
    const auto toutes = [this] {
        const int n = std::clamp(run_.nbrePoints(), 0, tailleVecteur);
        direct_.remplace(std::vector<double>(run_.temps().begin(), run_.temps().begin() + n),
                         std::vector<double>(run_.absorbances().begin(), run_.absorbances().begin() + n));
    };
    // The point's index is not needed: each new reading is added to the fit on its own.
    connect(&run, &TRunCinetique::pointAjoute, this,
            [this](int, int t, double a) { direct_.ajouteLecture(t, a); });
    connect(&run, &TRunCinetique::pointsRemplaces, this, toutes);
    connect(&run, &TRunCinetique::runEffacee, this, toutes);
    // The end of a run goes straight to direct_, without passing through the panel.
    connect(&run, &TRunCinetique::runTerminee, &direct_, &TAjustementDirect::termine);
    // The markers button follows the number of markers, whether one is added or the run is
    // cleared.
    connect(&run, &TRunCinetique::repereAjoute, this, &TPanneauAjustement::actualiseReperes);
    connect(&run, &TRunCinetique::runEffacee, this, &TPanneauAjustement::actualiseReperes);
    toutes();
}

void TPanneauAjustement::appliqueReglages()
{
    const bool actif = AjustementCB->isChecked();
    // The start and end spin boxes are handled below, since they also depend on FenetreCB.
    for (QWidget* w : std::initializer_list<QWidget*>{OrdreCB, FenetreCB, CopieBtn, ResidusCB}) w->setEnabled(actif);
    actualiseReperes();
    DebutSE->setEnabled(actif && FenetreCB->isChecked());
    FinSE->setEnabled(actif && FenetreCB->isChecked());
    const double infini = std::numeric_limits<double>::infinity();
    // Without a window the fit takes every reading, from minus to plus infinity.
    if (FenetreCB->isChecked()) direct_.setFenetre(DebutSE->value(), FinSE->value());
    else direct_.setFenetre(-infini, infini);
    // std::max guards against index -1, which an empty box reports.
    direct_.setModele(modeles[std::max(0, OrdreCB->currentIndex())]);
    direct_.setActif(actif);
    Resultat->setVisible(actif);
    traceCourbe();
}

void TPanneauAjustement::resultatChange(const QString& texte)
{
    Resultat->setText(texte);
    traceCourbe();
}

// What the screen reader hears: the description, changed at most every few
// seconds during a run (each change sends its accessibility event).
void TPanneauAjustement::annonce(const QString& texte)
{
    Resultat->setAccessibleDescription(texte);
}

// The fitted model over the fitted readings, dashed, as the graph's one kept
// curve (a run keeps no other).
void TPanneauAjustement::traceCourbe()
{
    graphe_.listeDonnees.clear();
    const TAjustementCinetique& r = direct_.resultat();
    // A curve needs an active fit that succeeded and at least two readings.
    if (direct_.actif() && r.reussi && run_.nbrePoints() > 1) {
        const int n = std::clamp(run_.nbrePoints(), 0, tailleVecteur);
        // t0 and t1 start at +inf and -inf; if no reading lies in the window they stay so, t1 > t0
        // is false and no curve is built.
        double t0 = std::numeric_limits<double>::infinity();
        double t1 = -t0;
        for (int k = 0; k < n; ++k) {
            const double t = run_.temps()[static_cast<std::size_t>(k)];
            const bool dedans = !FenetreCB->isChecked() || (t >= DebutSE->value() && t <= FinSE->value());
            if (!dedans) continue;
            t0 = std::min(t0, t);
            t1 = std::max(t1, t);
        }
        Tdonnees courbe;
        courbe.nom = QStringLiteral("Ajustement");
        courbe.pointille = true;
        // Samples pointsCourbe evenly spaced times from t0 to t1, both included: with t0 = 0 and
        // t1 = 199, k = 50 gives t = 50. Readings all at one instant give no span and no curve.
        for (int k = 0; k < pointsCourbe && t1 > t0; ++k) {
            const double t = t0 + (t1 - t0) * k / (pointsCourbe - 1);
            courbe.X[static_cast<std::size_t>(k)] = t;
            courbe.A[static_cast<std::size_t>(k)] = valeurModele(r, t);
            courbe.nombre = k + 1;
        }
        // A curve of fewer than two points is not kept, so listeDonnees stays empty.
        if (courbe.nombre > 1) graphe_.listeDonnees.push_back(courbe);
    }
    // The callback may be empty; the residuals are redrawn on every curve change, whether or not a
    // callback is set.
    if (redessine_) redessine_();
    traceResidus();
}

// The view draws on the residuals' graph: it goes first.
TPanneauAjustement::~TPanneauAjustement()
{
    // Deleted here, before the grapheResidus_ member is destroyed and before QWidget deletes its
    // remaining children, because the view draws on that graph.
    delete Residus;
    Residus = nullptr;
}

void TPanneauAjustement::actualiseReperes()
{
    // A window between markers needs at least two of them.
    ReperesBtn->setEnabled(AjustementCB->isChecked() && run_.reperes().size() >= 2);
}

void TPanneauAjustement::ReperesClick()
{
    const auto& reperes = run_.reperes();
    if (reperes.size() < 2) return;
    // Markers need not be in time order, so the first and last are searched by time.
    const auto [premier, dernier] = std::minmax_element(reperes.begin(), reperes.end(),
                                                        [](const auto& a, const auto& b) { return a.t < b.t; });
    FenetreCB->setChecked(true);
    // floor and ceil widen the window to whole seconds that include both markers: markers at 12.4
    // s and 47.2 s give 12 to 48. These changes emit the signals that call appliqueReglages.
    DebutSE->setValue(static_cast<int>(std::floor(premier->t)));
    FinSE->setValue(static_cast<int>(std::ceil(dernier->t)));
}

// Each fitted reading's residual against its time, on a graph of its own
// under the run's.
void TPanneauAjustement::traceResidus()
{
    const bool montre = ResidusCB->isChecked() && direct_.actif();
    Residus->setVisible(montre);
    if (!montre) return;
    Tgraphe& g = *grapheResidus_;
    // Rebuilt from zero on each call; the loop below stops at once when the fit failed, leaving
    // the graph empty.
    g.nbrePoints = 0;
    const TAjustementCinetique& r = direct_.resultat();
    const int n = std::clamp(run_.nbrePoints(), 0, tailleVecteur);
    double ecart = 0;
    for (int k = 0; k < n && r.reussi; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double t = run_.temps()[i];
        // The same window test as traceCourbe, so the residuals cover exactly the fitted readings.
        if (FenetreCB->isChecked() && (t < DebutSE->value() || t > FinSE->value())) continue;
        const auto j = static_cast<std::size_t>(g.nbrePoints++);
        g.mondeX->valeur[j] = t;
        g.mondeAbs->valeur[j] = run_.absorbances()[i] - valeurModele(r, t);
        ecart = std::max(ecart, std::abs(g.mondeAbs->valeur[j]));
    }
    // The X range ends at the last kept reading's time, but at least 1 s, so an empty or
    // one-instant graph still has a width.
    const double tMax = g.nbrePoints > 0 ? std::max(1.0, g.mondeX->valeur[static_cast<std::size_t>(g.nbrePoints - 1)]) : 1;
    // The Y range is symmetric, 1.2 times the largest |residual| with a floor of 1e-4: a largest
    // residual of 0.005 gives ±0.006, and all-zero residuals give ±0.00012.
    g.SetMonde(0, -std::max(ecart, 1e-4) * 1.2, tMax, std::max(ecart, 1e-4) * 1.2);
    Residus->redessine();
}

void TPanneauAjustement::CopieClick()
{
    // No result text, nothing copied: the clipboard keeps what it had.
    if (direct_.texte().isEmpty()) return;
    // The readable line first, then the tab-separated rows, joined by CR LF as the rows are.
    QGuiApplication::clipboard()->setText(direct_.texte() + QStringLiteral("\r\n") + tableauAjustement(direct_.resultat()));
}
