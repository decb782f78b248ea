#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <optional>

class TMesureSpectre;

// One absorbance read at a wavelength for whoever asks (the calibration's
// "Mesurer"), as "Aller à :" then "Abs ?" do it: the wavelength is set and
// waited for, then the reading is asked. Its value is told once the
// instrument has ended the reading (EOT); none when it could not be had:
// the wavelength refused, the reading not accepted, Stop, the line lost. The
// windows stay alive meanwhile, and Stop is the way out, as for "Abs ?".
class TLectureAbsorbance : public QObject {
    Q_OBJECT

public:
    explicit TLectureAbsorbance(TMesureSpectre& mesure, QObject* parent = nullptr);
    ~TLectureAbsorbance() override;

    // False, and fin never called, when nothing may start now (not
    // connected, a command or a reading under way); the caller says so.
    bool lance(int lambda, std::function<void(std::optional<double>)> fin);
    bool enCours() const { return static_cast<bool>(fin_); }

private:
    void termine(std::optional<double> valeur);

    TMesureSpectre& mesure_;
    std::function<void(std::optional<double>)> fin_;
    std::optional<double> valeur_;
    QMetaObject::Connection recue_;
    QMetaObject::Connection finie_;
    QMetaObject::Connection abandonnee_;
};
