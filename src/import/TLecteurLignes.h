#pragma once

#include "import/LectureSpectre.h"

#include <optional>
#include <string_view>

// Walks a file's lines, ended by CR LF, LF or a lone CR, without copying
// them; a UTF-8 byte-order mark at the start is skipped. A line longer than
// lecture::longueurLigneMax stops the walk with an error, so that no reader
// works on an unbounded line.
class TLecteurLignes {
public:
    explicit TLecteurLignes(std::string_view octets);
    // The lines of suite, which follows line numeroAvant of a file.
    TLecteurLignes(std::string_view suite, int numeroAvant);

    // The next line without its end; nothing at the end of the file or at a
    // line too long (then erreur() says so).
    std::optional<std::string_view> suivante();
    // Crosses the empty lines that come next, counting them, for a reader
    // that has nothing to do with them: a file may hold millions.
    void passeLignesVides();
    // The 1-based number of the line suivante() gave last.
    int numero() const { return numero_; }
    const std::optional<TErreurLecture>& erreur() const { return erreur_; }
    // What follows the line suivante() gave last.
    std::string_view reste() const { return reste_; }

private:
    std::string_view reste_;
    int numero_ = 0;
    std::optional<TErreurLecture> erreur_;
};
