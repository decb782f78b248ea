/*
 * Writes a session as JSON text by appending to one byte array through small helpers, in a fixed
 * order: format, version and date, then the settings, zoom, marks, the current curve, the kept
 * curves and the last flag. Each helper appends its piece with its indentation, and with the comma
 * and newline when it ends a member, so the calls must follow the order of the members. The reader
 * requires format and version as the first two members, so that order must stay. Numbers go
 * through to_chars and texts through ajouteTexte, and ecritSession hands the finished text to the
 * whole-file writer.
 */
#include "session/EcritureSession.h"

#include "common/EcritureEntiere.h"
#include "graph/Couleurs.h"

#include <QColor>

#include <charconv>

namespace {

void ajouteNombre(QByteArray& t, double v)
{
    char tampon[32];
    const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, v);
    t.append(tampon, fin - tampon);
}

// Quotes and backslashes escaped, and the control characters JSON forbids
// as they stand; everything else as it is, in UTF-8.
void ajouteTexte(QByteArray& t, const QString& s)
{
    t += '"';
    // Works on the UTF-8 bytes: every byte of a multi-byte character is 0x80 or above, so it never
    // matches the tests below and is copied as it is.
    for (const char c : s.toUtf8()) {
        if (c == '"' || c == '\\') {
            t += '\\';
            t += c;
        } else if (c == '\n') {
            t += "\\n";
        } else if (c == '\t') {
            t += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            t += "\\u00" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        } else {
            t += c;
        }
    }
    t += '"';
}

void ajouteCle(QByteArray& t, const char* retrait, const char* cle)
{
    t += retrait;
    t += '"';
    t += cle;
    t += "\": ";
}

// Only the first n values of the vector are written, n being the curve's count.
void ajouteColonne(QByteArray& t, const Tvecteur& v, int n)
{
    t += '[';
    for (int k = 0; k < n; ++k) {
        if (k > 0) t += ", ";
        ajouteNombre(t, v[static_cast<std::size_t>(k)]);
    }
    t += ']';
}

// λ, A and T, one line each, the last member of the curve's object.
void ajouteColonnes(QByteArray& t, const Tdonnees& c, const char* retrait)
{
    ajouteCle(t, retrait, "lambda");
    ajouteColonne(t, c.X, c.nombre);
    t += ",\n";
    ajouteCle(t, retrait, "A");
    ajouteColonne(t, c.A, c.nombre);
    t += ",\n";
    ajouteCle(t, retrait, "T");
    ajouteColonne(t, c.T, c.nombre);
    // No comma after T: the caller closes the object right after.
    t += '\n';
}

const char* ordonnee(bool transmittance)
{
    return transmittance ? "\"T\"" : "\"A\"";
}

void ajouteReglages(QByteArray& t, const TReglagesSession& r)
{
    // The blank range is an object with its own start and end, or null when there is none, as
    // litBlanc reads it back.
    t += "  \"reglages\": {\"debut\": " + QByteArray::number(r.debut) + ", \"fin\": " + QByteArray::number(r.fin)
         + ", \"vitesse\": " + QByteArray::number(r.vitesse) + ", \"blanc\": ";
    if (r.blanc)
        t += "{\"debut\": " + QByteArray::number(r.blanc->debut) + ", \"fin\": " + QByteArray::number(r.blanc->fin) + '}';
    else
        t += "null";
    t += ", \"ordonnee\": ";
    t += ordonnee(r.transmittance);
    t += ", \"derivees\": [";
    bool premiere = true;
    // Only the orders whose flag is set are written, as numbers: flags true, false, true give [1,
    // 3].
    for (int k = 1; k <= 3; ++k) {
        if (!r.derivees[static_cast<std::size_t>(k - 1)]) continue;
        if (!premiere) t += ", ";
        t += QByteArray::number(k);
        premiere = false;
    }
    t += "]},\n";
}

void ajouteZoom(QByteArray& t, const std::optional<TZoom>& zoom)
{
    t += "  \"zoom\": ";
    if (!zoom) {
        t += "null,\n";
        return;
    }
    t += "{\"xMin\": ";
    ajouteNombre(t, zoom->xMin);
    t += ", \"xMax\": ";
    ajouteNombre(t, zoom->xMax);
    t += ", \"yMin\": ";
    ajouteNombre(t, zoom->yMin);
    t += ", \"yMax\": ";
    ajouteNombre(t, zoom->yMax);
    t += ", \"ordonnee\": ";
    t += ordonnee(zoom->transmittance);
    t += "},\n";
}

void ajouteReperes(QByteArray& t, const std::vector<Trepere>& reperes)
{
    t += "  \"reperes\": [";
    for (std::size_t k = 0; k < reperes.size(); ++k) {
        // Each mark goes on its own line, with a comma before all but the first.
        t += k > 0 ? ",\n    {\"lambda\": " : "\n    {\"lambda\": ";
        ajouteNombre(t, reperes[k].Valeur);
        t += ", \"texte\": ";
        ajouteTexte(t, reperes[k].Text);
        t += '}';
    }
    // An empty list stays on one line, as [].
    t += reperes.empty() ? "],\n" : "\n  ],\n";
}

// The colour is the one the graph gives the curve at its place, written for
// whoever reads the file; Lumko gives it again from the order.
void ajouteConservee(QByteArray& t, const Tdonnees& c, int i)
{
    t += "    {\n";
    ajouteCle(t, "      ", "nom");
    ajouteTexte(t, c.nom);
    t += ",\n";
    ajouteCle(t, "      ", "couleur");
    ajouteTexte(t, couleurConservee(i).name());
    t += ",\n";
    ajouteCle(t, "      ", "points");
    t += c.points ? "true,\n" : "false,\n";
    ajouteCle(t, "      ", "pointille");
    t += c.pointille ? "true,\n" : "false,\n";
    ajouteColonnes(t, c, "      ");
    t += "    }";
}

} // namespace

QByteArray texteSession(const TSession& session, const QDateTime& date)
{
    QByteArray t = "{\n";
    ajouteCle(t, "  ", "format");
    // Format and version come first: the reader refuses the file unless they are its first two
    // members.
    ajouteTexte(t, session::format);
    t += ",\n";
    ajouteCle(t, "  ", "version");
    t += QByteArray::number(session::version) + ",\n";
    ajouteCle(t, "  ", "date");
    ajouteTexte(t, date.toString(Qt::ISODate));
    t += ",\n";
    ajouteReglages(t, session.reglages);
    ajouteZoom(t, session.zoom);
    ajouteReperes(t, session.reperes);
    t += "  \"courante\": {\n";
    ajouteColonnes(t, session.courante, "    ");
    t += "  },\n  \"conservees\": [";
    for (std::size_t k = 0; k < session.conservees.size(); ++k) {
        t += k > 0 ? ",\n" : "\n";
        ajouteConservee(t, session.conservees[k], static_cast<int>(k));
    }
    t += session.conservees.empty() ? "],\n" : "\n  ],\n";
    ajouteCle(t, "  ", "derniereCopieCourante");
    // The last member, so no comma; the text ends with a newline.
    t += session.derniereCopieCourante ? "true\n}\n" : "false\n}\n";
    return t;
}


QString ecritSession(const QString& chemin, const QByteArray& texte)
{
    // All the whole-or-nothing writing is left to ecritFichierEntier.
    return ecritFichierEntier(chemin, texte);
}
