#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QLocale>
#include <QStringList>

#include <memory>

class omOperation;
class sdiObjects;

namespace Ui {
class modalMacroStandIn;
}

// A plain editor of an operation of one kind: its prefix, name, whether it is active and the
// object or form it belongs to; the kind's own settings keep their stored or default values.
// It stands in for the operation editors that are not there yet, carries the object name of
// the kind's editor and hands the operation back through SaveMacro.
class modalMacroStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    // names: the prefixed names a new name must not repeat; lang is given to a declension.
    modalMacroStandIn(sdiObjects *page, Enums::MacroType type, const QStringList &names,
                      QLocale::Language lang = QLocale::AnyLanguage);
    ~modalMacroStandIn() override;

    // The object name of the editor of a kind; empty for a kind without editor.
    static QString EditorName(int type);
    // Loads a copy of the stored operation; a copy is saved as a new operation.
    void Init(const omOperation *stored, bool edit, bool copy);

signals:
    // Emitted once by Save with the dialog's operation; the receiver keeps a copy.
    void SaveMacro(omOperation *macro, bool edit);

public slots:
    void save();

private:
    Ui::modalMacroStandIn *ui;
    sdiObjects *page;
    QStringList names;
    bool edit = false;
    std::unique_ptr<omOperation> macro;
};
