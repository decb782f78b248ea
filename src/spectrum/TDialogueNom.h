#pragma once

#include "graph/OperationsGraphe.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

// "Renommer…": which kept curve, and its new name, prefilled with the one it
// has. Choosing another curve puts that curve's name in the field.
class TDialogueNom : public QDialog {
    Q_OBJECT

public:
    TDialogueNom(const std::vector<TCourbeGraphe>& courbes, int indice, QWidget* parent = nullptr);

    int courbe() const;
    QString nom() const;

    QComboBox* CourbeCB = nullptr;
    QLineEdit* NomED = nullptr;
    QDialogButtonBox* Boutons = nullptr;

private:
    std::vector<TCourbeGraphe> courbes_;
};
