#pragma once

#include "analysis/DerivedRules.h"

#include <QDialog>

#include "ui_DerivedDialogClass.h"

class ColorButtonClass;
class QComboBox;

// The dialog of a new derived data set: the kind of value, the input data sets, and the new
// set's name, unit, decimals and colour. It reads the project's settings and samples and
// changes neither; the caller appends the set it describes (m_getRequest) once it is accepted.
class DerivedDialogClass : public QDialog {
    Q_OBJECT

public:
    DerivedDialogClass(QWidget* parent, const settingsT* settings, _chartDataType* const* data);

    const DerivedRequest& m_getRequest() const { return request; }
    void m_error(QString message);

signals:
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_kindChanged();
    void s_inputChanged();
    void s_colorChanged();
    void s_okPressed();
    void s_cancelPressed();
    void s_helpPressed();

private:
    climate::DerivedKind m_kind() const;
    DerivedInputChoice m_inputs() const;
    QString m_defaultName() const;
    void m_fillCombo(QComboBox* combo, int selected) const;
    // The message of the first pick that cannot work, or an empty text.
    QString m_pickError(const DerivedInputChoice& inputs) const;
    // Asks whether to go on when a unit does not look like its quantity; true when they all
    // do or the user says yes.
    bool m_confirmUnits(const DerivedInputChoice& inputs);

    settingsT settings;
    _chartDataType* data[MAX_DATA_SETS] = {};
    ColorButtonClass* colorButton = nullptr;
    DerivedRequest request;
    // Whether the user typed a name or unit or set the decimals; until then they follow the
    // kind and the input sets.
    bool nameEdited = false;
    bool unitEdited = false;
    bool decimalsEdited = false;

    // The form's widgets; tests find them by their object names.
    Ui_derivedDialog ui;
};
