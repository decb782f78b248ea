/*
 * Turns the pointer, the wheel and the keys on the graph view into a readout of one point and into
 * changes of the graph's zoom. An event filter on the view sends mouse events to souris, the wheel
 * to zoomeRoulette and unmodified walk keys to deplace. Each readout goes through montre, which
 * stores the point and its text, sets the view's accessible description and repaints only the old
 * and new areas that zone gives. The view's overlay calls dessine at each paint, drawing the
 * peaks, the marker and the readout box over the graph's image. Rubber band, wheel and "Ajuster
 * aux courbes" go through appliqueZoom, which stores the zoom in the graph, hides the readout and
 * asks for a full redraw; vueEnsemble drops the zoom the same way.
 */
#include "graph/TLecteurGraphe.h"

#include "graph/TVueGraphe.h"
#include "graph/Tgraphe.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Radius of the marker in pixels; zone widens its repaint square from it, so the two must change
// together.
constexpr int rayonMarque = 4;
// Padding in pixels around the readout's text inside its box.
constexpr int margeTexte = 4;
// A smaller band is a click, not a zoom.
constexpr int bandeMinimale = 5;

} // namespace

// Only these keys reach the walk in deplace; any other key returns false and goes on to the view.
bool toucheDeMarche(int touche)
{
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// Parented to the view, so the reader is deleted with it.
TLecteurGraphe::TLecteurGraphe(Tgraphe& graphe, TVueGraphe& vue)
    : QObject(&vue), graphe_(graphe), vue_(vue), pics_(graphe)
{
    // Without mouse tracking, MouseMove would only arrive with a button held, and hovering would
    // show nothing.
    vue_.setMouseTracking(true);
    vue_.installEventFilter(this);
    // The view calls this at each paint, after copying its image, so the marker and readout sit on
    // top of the graph.
    vue_.surcouche = [this](QPainter& peintre) { dessine(peintre); };
}

void TLecteurGraphe::survole(int x, int y)
{
    montre(pointProche(graphe_, x, y));
}

bool TLecteurGraphe::deplace(int touche)
{
    // Clamped so the indexing below stays inside the vector whatever nbrePoints holds.
    const int n = std::clamp<int>(graphe_.nbrePoints, 0, tailleVecteur);
    if (n == 0 || graphe_.mondeX == nullptr) return false;
    // Tested after the empty check: with no points even a walk key returns false and reaches the
    // view.
    if (!toucheDeMarche(touche)) return false;
    const Tvecteur& x = graphe_.mondeX->valeur;
    // Left goes to smaller wavelengths or times, whichever way the curve was
    // scanned.
    const bool descendant = x[static_cast<std::size_t>(n - 1)] < x[0];
    // Example: a scan from 800 to 400 nm is descending, sens is -1, and Left from index k goes to
    // k + 1, a smaller wavelength.
    const int sens = descendant ? -1 : 1;
    // The walk stays in view: a zoom elsewhere leaves nothing to read.
    const auto visible = [&](int k) { return abscisseDansLaVue(graphe_, x[static_cast<std::size_t>(k)]); };
    const auto cherche = [&](int k, int pas) {
        for (; 0 <= k && k < n; k += pas)
            if (visible(k)) return k;
        return -1;
    };
    // The visible point of smallest abscissa: searched from index 0 upward when ascending, from n
    // - 1 downward when descending.
    const int gauche = cherche(descendant ? n - 1 : 0, sens);
    if (gauche < 0) {
        montre(TPointLu{}, texteAucunPointVisible);
        return true;
    }
    // The visible point of largest abscissa, searched from the other end.
    const int droite = cherche(descendant ? 0 : n - 1, -sens);
    // Order 0 is the curve itself, not a derivative. When the readout is elsewhere, Left and Right
    // first land on the leftmost visible point without moving past it.
    const bool surCourbe = point_.courbe == TPointLu::courante && point_.ordre == 0 && point_.indice < n
                           && visible(point_.indice);
    const int actuel = surCourbe ? point_.indice : gauche;
    // A tenth of the points, at least one: 25 points give 2, 5 points give 1.
    const int page = std::max(1, n / 10);
    int voulu = actuel;
    switch (touche) {
    case Qt::Key_Left: voulu = surCourbe ? actuel - sens : actuel; break;
    case Qt::Key_Right: voulu = surCourbe ? actuel + sens : actuel; break;
    case Qt::Key_PageDown: voulu = actuel - sens * page; break;
    case Qt::Key_PageUp: voulu = actuel + sens * page; break;
    case Qt::Key_Home: voulu = gauche; break;
    case Qt::Key_End: voulu = droite; break;
    default: break;
    }
    voulu = std::clamp(voulu, 0, n - 1);
    // Past the view's edge: back to the last point in view on the way.
    if (!visible(voulu)) voulu = cherche(voulu, voulu < actuel ? 1 : -1);
    montre(pointCourant(graphe_, voulu));
    return true;
}

void TLecteurGraphe::cache()
{
    montre(TPointLu{});
}

void TLecteurGraphe::montre(const TPointLu& point)
{
    montre(point, texteLecture(graphe_, point));
}

void TLecteurGraphe::montre(const TPointLu& point, const QString& texte)
{
    // Moves within one point change nothing: no repaint, and no description
    // event for the screen reader to speak again.
    if (point.courbe == point_.courbe && point.ordre == point_.ordre && point.indice == point_.indice
        && texte == texte_)
        return;
    // Taken before point_ changes, so the old marker and box are erased by the same repaint.
    const QRegion avant = zone();
    point_ = point;
    texte_ = texte;
    vue_.setAccessibleDescription(texte_);
    // Two small areas each time, however far apart: not their bounding box.
    vue_.update(avant.united(zone()));
}

// Where the point is now: the graph may have been rescaled since it was read.
QPoint TLecteurGraphe::marque() const
{
    // No point read or no ordinate world: the null point, and dessine draws no marker.
    if (!point_.trouve() || graphe_.mondeY == nullptr) return {};
    const Tmonde* monde = graphe_.mondeY;
    // Orders 1 to 3 are derivatives, placed with their own world when it exists; any other order
    // uses the shown ordinate.
    if (point_.ordre >= 1 && point_.ordre <= 3 && graphe_.mondeDer[point_.ordre] != nullptr)
        monde = graphe_.mondeDer[point_.ordre].get();
    int xi = 0;
    int yi = 0;
    graphe_.WindowXY(point_.x, point_.y, *monde, xi, yi);
    return {xi, yi};
}

QRect TLecteurGraphe::cadreTexte() const
{
    if (texte_.isEmpty()) return {};
    const QFontMetrics mesure(vue_.font());
    // Example: text 120 px wide, font 16 px high, margin 4 gives a 128 by 24 box, 8 px from the
    // right edge and 6 from the top.
    const QSize taille(mesure.horizontalAdvance(texte_) + 2 * margeTexte, mesure.height() + 2 * margeTexte);
    return {QPoint(vue_.width() - taille.width() - 8, 6), taille};
}

QRegion TLecteurGraphe::zone() const
{
    if (!point_.trouve()) return QRegion(cadreTexte());
    const QPoint m = marque();
    // A square of 2·4+5 = 13 pixels around the centre, wider than the ellipse so its 1.5 px
    // outline is erased too.
    const QRect autour(m - QPoint(rayonMarque + 2, rayonMarque + 2), QSize(2 * rayonMarque + 5, 2 * rayonMarque + 5));
    return QRegion(cadreTexte()).united(autour);
}

void TLecteurGraphe::dessine(QPainter& peintre)
{
    // Peaks first, so the marker and the readout are drawn over them.
    pics_.dessine(peintre);
    // A scan that moves or adds a peak repaints only its new segment: the
    // marks drawn elsewhere must go too.
    if (pics_.changes()) vue_.update();
    if (texte_.isEmpty()) return;
    // save and restore leave the painter as the view gave it, for what it draws after the overlay.
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    if (point_.trouve()) {
        peintre.setPen(QPen(Qt::black, 1.5));
        peintre.setBrush(QColor(255, 215, 0));
        peintre.drawEllipse(marque(), rayonMarque, rayonMarque);
    }
    const QRect cadre = cadreTexte();
    peintre.setPen(QColor(0, 0, 0, 160));
    peintre.setBrush(QColor(255, 255, 255, 230));
    // Shrunk by one pixel so the outline stays inside cadre, the rectangle zone repaints.
    peintre.drawRect(cadre.adjusted(0, 0, -1, -1));
    peintre.setPen(Qt::black);
    peintre.setFont(vue_.font());
    peintre.drawText(cadre, Qt::AlignCenter, texte_);
    peintre.restore();
}

void TLecteurGraphe::appliqueZoom(const TZoom& vue)
{
    // The negated comparisons also reject NaN limits; an infinite width is rejected too, so the
    // graph never receives an empty or unbounded view.
    if (!(vue.xMax > vue.xMin) || !(vue.yMax > vue.yMin) || !std::isfinite(vue.xMax - vue.xMin)
        || !std::isfinite(vue.yMax - vue.yMin))
        return;
    graphe_.zoom = vue;
    // The point read may be out of the new view: the next move reads again.
    cache();
    vue_.redessine();
}

void TLecteurGraphe::zoomeSur(const QRect& pixels)
{
    // normalized, so a band dragged up or to the left gives the same rectangle.
    const QRect r = pixels.normalized();
    if (r.width() < bandeMinimale || r.height() < bandeMinimale || graphe_.mondeY == nullptr) return;
    TZoom vue = graphe_.vueAffichee();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Both corners are read in the shown ordinate's world; min and max below sort them whatever
    // the direction of the axes.
    graphe_.MondeXY(r.left(), r.bottom(), *graphe_.mondeY, x0, y0);
    graphe_.MondeXY(r.right(), r.top(), *graphe_.mondeY, x1, y1);
    vue.xMin = std::min(x0, x1);
    vue.xMax = std::max(x0, x1);
    vue.yMin = std::min(y0, y1);
    vue.yMax = std::max(y0, y1);
    appliqueZoom(vue);
}

// Each notch forward shows 80 % of the range, the pixel under the pointer
// staying where it is.
void TLecteurGraphe::zoomeRoulette(const QPoint& centre, double crans, bool ordonnee)
{
    if (graphe_.mondeY == nullptr || crans == 0) return;
    TZoom vue = graphe_.vueAffichee();
    double x = 0, y = 0;
    graphe_.MondeXY(centre.x(), centre.y(), *graphe_.mondeY, x, y);
    // Example: range 400 to 800, pointer at 500, one notch forward: factor 0.8, new range 500 −
    // 100·0.8 = 420 to 500 + 300·0.8 = 740. A notch backward gives 1.25 and widens.
    const double facteur = std::pow(0.8, crans);
    const auto autour = [facteur](double c, double& mini, double& maxi) {
        // A pointer outside the range, or a non-finite value, zooms around the middle instead.
        if (!std::isfinite(c) || c < mini || c > maxi) c = (mini + maxi) / 2;
        mini = c - (c - mini) * facteur;
        maxi = c + (maxi - c) * facteur;
    };
    if (ordonnee) autour(y, vue.yMin, vue.yMax);
    else autour(x, vue.xMin, vue.xMax);
    appliqueZoom(vue);
}

void TLecteurGraphe::vueEnsemble()
{
    // Without a zoom there is nothing to leave, and no redraw is asked for.
    if (!graphe_.zoom) return;
    graphe_.zoom.reset();
    cache();
    vue_.redessine();
}

void TLecteurGraphe::ajusteAuxCourbes()
{
    // No range when no curve has a finite point: the view stays as it is.
    if (const auto etendue = graphe_.etendueCourbes()) appliqueZoom(*etendue);
}

void TLecteurGraphe::ajouteAuMenu(QMenu& menu)
{
    QAction* ensemble = menu.addAction(QStringLiteral("Vue d'ensemble"));
    ensemble->setToolTip(QStringLiteral("Revenir au cadre de la fenêtre (double clic sur le graphe)"));
    connect(ensemble, &QAction::triggered, this, &TLecteurGraphe::vueEnsemble);
    QAction* ajuste = menu.addAction(QStringLiteral("Ajuster aux courbes"));
    ajuste->setToolTip(QStringLiteral("Cadrer les courbes affichées"));
    connect(ajuste, &QAction::triggered, this, &TLecteurGraphe::ajusteAuxCourbes);
}

void TLecteurGraphe::ajouteMenuPics(QMenu& menu)
{
    QAction* marque = menu.addAction(QStringLiteral("Pics"));
    marque->setCheckable(true);
    marque->setToolTip(QStringLiteral("Marquer les maximums de la courbe courante"));
    // Peaks are drawn in the overlay, so a repaint is enough; no full redraw is needed.
    connect(marque, &QAction::toggled, this, [this](bool oui) {
        pics_.actifs = oui;
        vue_.update();
    });
    QAction* copie = menu.addAction(QStringLiteral("Copier les pics"));
    copie->setToolTip(QStringLiteral("Mettre la table des pics (λ, A) dans le presse-papiers"));
    connect(copie, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(pics_.texte()); });
}

void TLecteurGraphe::ajouteMenuLegende(QMenu& menu)
{
    QAction* legende = menu.addAction(QStringLiteral("Légende"));
    legende->setCheckable(true);
    legende->setChecked(graphe_.legende);
    legende->setToolTip(QStringLiteral("Afficher ou masquer le nom des courbes conservées"));
    // The legend is drawn into the graph's image, so toggling it needs a full redraw.
    connect(legende, &QAction::toggled, this, [this](bool oui) {
        graphe_.legende = oui;
        vue_.redessine();
    });
}

// Left button: a rubber band to zoom into; double click: the whole frame.
bool TLecteurGraphe::souris(QEvent::Type type, const QMouseEvent& evenement)
{
    const QPoint p = evenement.position().toPoint();
    switch (type) {
    case QEvent::MouseButtonPress:
        // The press returns false so the view still receives it.
        if (evenement.button() != Qt::LeftButton) return false;
        // Created on the first press as a child of the view, then reused for each band.
        if (bande_ == nullptr) bande_ = new QRubberBand(QRubberBand::Rectangle, &vue_);
        origine_ = p;
        bande_->setGeometry(QRect(p, QSize()));
        bande_->show();
        return false;
    case QEvent::MouseMove:
        // Dragging with the left button only resizes the band; the event is consumed so no hover
        // reading happens meanwhile.
        if (bande_ != nullptr && bande_->isVisible() && (evenement.buttons() & Qt::LeftButton)) {
            bande_->setGeometry(QRect(origine_, p).normalized());
            return true;
        }
        // Hovering reads only with no button held.
        if (evenement.buttons() == Qt::NoButton) survole(p.x(), p.y());
        return false;
    case QEvent::MouseButtonRelease:
        if (evenement.button() != Qt::LeftButton || bande_ == nullptr || !bande_->isVisible()) return false;
        bande_->hide();
        // zoomeSur ignores bands under bandeMinimale on a side, so a plain click changes nothing.
        zoomeSur(QRect(origine_, p));
        return true;
    case QEvent::MouseButtonDblClick:
        if (evenement.button() != Qt::LeftButton) return false;
        // The press that began the double click has shown a band; it is hidden before leaving the
        // zoom.
        if (bande_ != nullptr) bande_->hide();
        vueEnsemble();
        return true;
    default:
        return false;
    }
}

bool TLecteurGraphe::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != &vue_) return QObject::eventFilter(objet, evenement);
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (souris(evenement->type(), *static_cast<QMouseEvent*>(evenement))) return true;
        break;
    case QEvent::Wheel: {
        const auto* roue = static_cast<QWheelEvent*>(evenement);
        // 120 units of angleDelta make one standard wheel notch, so crans counts notches and can
        // be fractional on fine-grained devices; Ctrl zooms the ordinate instead of the abscissa.
        zoomeRoulette(roue->position().toPoint(), roue->angleDelta().y() / 120.0,
                      roue->modifiers().testFlag(Qt::ControlModifier));
        return true;
    }
    case QEvent::Leave:
        // The readout survives the pointer leaving while the view keeps keyboard focus, so a
        // keyboard walk is not lost.
        if (!vue_.hasFocus()) cache();
        break;
    case QEvent::FocusOut:
        // Likewise, losing focus keeps the readout while the pointer is still over the view.
        if (!vue_.underMouse()) cache();
        break;
    case QEvent::KeyPress: {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // Only unmodified or keypad presses walk, so shortcuts with Ctrl, Shift or Alt pass on to
        // the view.
        if (touche->modifiers() == Qt::NoModifier || touche->modifiers() == Qt::KeypadModifier)
            if (deplace(touche->key())) return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(objet, evenement);
}
