#pragma once

#include "designer/modalmacroframe.h"
#include "model/omoperationcase.h"

#include <QLocale>

class secretField;

namespace Ui {
class modalMacroCase;
}

// The editor of a declension operation: the frame's rows, then the field to decline, the
// language (fixed when the editor is made), the case, the service token, the field that
// receives the result and when the user is told.
class modalMacroCase : public modalMacroFrame
{
    Q_OBJECT
public:
    // language: of a new operation; an edited one keeps its own.
    modalMacroCase(sdiObjects *designer, const QStringList &forbiddenNames,
                   QLocale::Language language);
    ~modalMacroCase() override;

    void Init(const omOperationCase &macro, bool edit, bool copy);

public slots:
    void sourceFieldChanged();
    void resultFieldChanged();

protected:
    omOperation *model() override { return &macro; }
    void ownerChanged(const omObject *object) override;
    bool checkOwn() override;
    void writeOwn() override;

private:
    void translateUi();
    bool sameField() const;
    // Marks the list just changed when both name one field; else neither.
    void markSameField(QComboBox *changed);

    Ui::modalMacroCase *ui;
    omOperationCase macro;
    secretField *token;
};
