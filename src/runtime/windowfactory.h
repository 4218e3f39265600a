#pragma once

#include <QList>
#include <QString>

class QWidget;
class omForm;
class omObject;
class recordCard;
class windowHost;
class workWindow;

// Makes the work windows and record cards by kind, so that the main window never names
// their classes. Each window sets its own object name ("formSdi_%1", "viewForm_%1",
// "formModal_%1"), by which requests and answers are routed.
class windowFactory
{
public:
    // The window of an object.
    static workWindow *ObjectWindow(windowHost *host, const omObject *object, QWidget *parent);
    // The view of a form of any of the six kinds; null for another kind or a form whose model
    // does not match its kind. iconSource is a custom picture of the form, empty for the
    // standard one.
    static workWindow *FormView(windowHost *host, const omForm *form, const QString &iconSource,
                                QWidget *parent);
    // A record card of the object, a child of the main window; formId -1 for none.
    static recordCard *Card(windowHost *host, const omObject *object, int formId,
                            const QList<int> &tabs, int activeTab, bool autoSave,
                            bool initialRecordMode, bool singleFileMode);
};
