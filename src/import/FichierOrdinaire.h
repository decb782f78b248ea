#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The bytes of a file the user chose, read without ever waiting on anything
// but the disk: a named pipe, a device or a socket would hold the window in
// open() or read() until something else wrote to it, and a signal could not
// end the program meanwhile. What is not a regular file is refused before it
// is opened, and again after, in case it was put in the file's place between
// the two.

// What the path leads to, seen without opening it.
struct TExamenFichier {
    QString raison;  // why it is not read, in the user's words; empty when it can be
    bool lien = false;  // the path is a symbolic link (to a regular file)
};

struct TContenuFichier {
    QByteArray octets;   // at most tailleMax + 1 bytes: more says the file grew past the bound while read
    QString raison;      // why it was not read, in the user's words; empty when it was
    qint64 taille = 0;   // its size once opened; past tailleMax nothing is read
};

TExamenFichier examineFichier(const QString& chemin);
// Opens what examineFichier found and reads it, unless it is larger than
// tailleMax; whatever stands there by then is checked again once opened,
// without blocking.
TContenuFichier lisFichierExamine(const QString& chemin, const TExamenFichier& examen, qint64 tailleMax);
// Both steps.
TContenuFichier lisFichierOrdinaire(const QString& chemin, qint64 tailleMax);
