#pragma once

#include "core/enums.h"
#include "core/usingleton.h"
#include "model/projectinfo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QLatin1String>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPair>
#include <QSize>
#include <QStringList>

class QAbstractButton;
class QBoxLayout;
class QDateTime;
class QDir;
class QDomElement;
class QGraphicsEffect;
class QIcon;
class QImage;
class QJsonObject;
class QKeySequence;
class QLayout;
class QListWidget;
class QToolButton;
class QWidget;
class wheelEater;

// The program's utility singleton: the interface's date formats and display values that
// Settings hands over, completion of typed dates and times, and the formula calculator.
// Created once at start-up; reached through uSingleton<usefulFunctions>::s_pInstance.
class usefulFunctions : public QObject, public uSingleton<usefulFunctions>
{
public:
    // The locale gives the date format and the local number notation; the program passes
    // the system locale.
    explicit usefulFunctions(QObject *parent = nullptr,
                             const QLocale &systemLocale = QLocale::system());
    ~usefulFunctions() override;

    const QLocale &SystemLocale() const { return m_locale; }

    // Dates and times.
    QString DateFormat() const { return m_dateFormat; }
    // The display format the user picked; the parsing format follows it.
    void SetDateFormat(const QString &format);
    QString DateFormatParse() const { return m_dateFormatParse; }
    QString DayMonthFormat() const { return m_dayMonthFormat; }
    QString DateSeparator() const { return m_dateSeparator; }
    QString GetDateFormatForIni() const;
    void SetDateFormatFromIni(const QString &text);
    // Defined with the widget helpers: it measures text in a font.
    int GetDateWidth(const QString &family, unsigned int pointSize, bool withButton) const;
    QString GetDateHint(const QString &text) const;
    QString GetTimeHint(const QString &text, bool inner) const;

    // Interface values that Settings and the main window write and the windows read.
    QString StyleSheet() const { return m_styleSheet; }
    void SetStyleSheet(const QString &styleSheet) { m_styleSheet = styleSheet; }
    QSize IconSize() const { return m_iconSize; }
    void SetIconSize(const QSize &size) { m_iconSize = size; }
    int ToolButtonStyle() const { return m_toolButtonStyle; }
    void SetToolButtonStyle(int style) { m_toolButtonStyle = style; }
    QString BgColor() const { return m_bgColor; }
    void SetBgColor(const QString &colorName) { m_bgColor = colorName; }
    QString BgImage() const { return m_bgImage; }
    void SetBgImage(const QString &path) { m_bgImage = path; }
    quint8 Blur() const { return m_blur; }
    void SetBlur(quint8 level) { m_blur = level; }
    int Density() const { return m_density; }
    void SetDensity(int pixels) { m_density = pixels; }
    int ControlHeight() const { return m_controlHeight; }
    void SetControlHeight(int pixels) { m_controlHeight = pixels; }
    quint16 UdpPieceSize() const { return m_udpFragmentSize; }
    void SetUdpPieceSize(quint16 size) { m_udpFragmentSize = size; }

    // Formula calculator. Errors set *error (never cleared here) and append the message
    // followed by context to *errors; the result is then empty.
    QString CalcFormulaResult(const QString &formula, int decimals, bool *error,
                              QStringList *errors, const QString &context) const;
    QString ProcessCalc(const QString &expression, int decimals, bool *error, QStringList *errors,
                        const QString &context) const;
    bool getCalcFunctionResult(const QString &formula, int open, int close, int &start,
                               QString &result, bool *error, QStringList *errors,
                               const QString &context) const;
    // The period between two dates "end-start" in words, or the negative text when the start
    // comes later.
    QString CalcPeriod(const QString &lang, const QString &expression, Enums::PeriodDisplay display,
                       const QString &negative, bool *error, QStringList *errors,
                       const QString &context) const;

    // What a bracketed formula refers to (usefulfunctions_formula.cpp): the names, without
    // duplicates in order of first appearance, with or without the two branch texts of
    // conditional items; and the function items, without the document functions.
    QStringList GetFieldsList(const QString &formula, bool withBranches) const;
    // Where the text of each item starts and how long it is: an item runs from "[" to the first
    // "]" after it, and the next one is looked for after that "]". A function item is
    // "name(argument)"; everything outside the items is the formula's own text.
    static QList<QPair<int, int>> ItemSpans(const QString &formula);
    QStringList GetFunctionsList(const QString &formula) const;
    // Dates inside formulas are carried in the parsing format with no operator sign, so that
    // splitting at operators never cuts a date apart: that format, and a text whose dates in
    // the display format are rewritten in it.
    QString operandDateFormat() const;
    QString protectDates(const QString &text) const;

    // Files, trash and project information (usefulfunctions_files.cpp).
    void MoveFileToRecycleBin(const QString &path);
    // An attached file the program keeps: readable and writable by its owner, readable and
    // writable by the others only as the umask allows, never writable by everyone and never
    // executable.
    static bool MakeFileWritable(const QString &path);
    // A name of an attached file taken from a record or an answer is used only when it is a
    // bare name: no folder, not "." or "..".
    static bool IsBareFileName(const QString &name);
    bool MoveFolderToRecycleBin(QDir &folder);
    bool RemoveFolder(QDir &folder);
    QByteArray GetFileChecksum(const QString &path, QCryptographicHash::Algorithm algorithm) const;
    bool SetFileTime(const QByteArray &path, const QDateTime &time) const;
    projectInfo GetProjectInfo(const QJsonObject *object) const;
    void SetProjectInfo(QJsonObject *object, const projectInfo &info) const;
    projectInfo GetProjectInfoXml(const QDomElement *element) const;
    QString MakeJson(const QHash<QString, QString> &table) const;
    QList<QByteArray> Split(const QByteArray &data, const QByteArray &separator) const;
    void SortCaseInsensitive(QStringList &list) const;
    void SetupFirewall();

    // Widget and style helpers, defined in the widgets library (usefulfunctionswidgets.cpp).

    // Appends (on) or removes (off) the invalid-input mark on the widget's own style sheet.
    void PinkStylesheet(QWidget *widget, bool on);
    // The same through the program's instance; nothing without one.
    static void Pink(QWidget *widget, bool on);
    // The same with the attention mark.
    void YellowSs(QWidget *widget, bool on);
    void AdjustButtons(const QList<QToolButton *> &buttons, bool sameWidth, bool minimumWidth);
    // The key sequence clicks the button visibly.
    void BindShortcut(QAbstractButton *button, const QKeySequence &sequence);
    // The mouse wheel no longer changes the value controls inside the layout.
    void InstallWheelEater(QLayout *layout);
    QList<QWidget *> GetWidgetsByAccDesc(QLayout *layout, const QString &description);
    QList<QWidget *> GetWidgetsByClassName(QLayout *layout, QLatin1String className);
    // Empties the layout and deletes its widgets.
    void ClearLayout(QBoxLayout *layout);
    // Makes the list the icon grid of attached files.
    void SetListWidgetFileProperties(QListWidget *list);
    void SetListOneItemStyleSheet(QListWidget *list);
    // The image drawn through the effect on a transparent canvas enlarged by `extent` on every
    // side. Takes ownership of the effect.
    QImage ApplyEffectToImage(const QImage &source, QGraphicsEffect *effect, int extent);
    // Writes a thumbnail of at most 94 x 94 pixels; a smaller picture is copied as it is.
    bool MakeThumbnail(const QString &source, const QString &target, const QByteArray &format,
                       int quality);
    // Lower-case names of the image formats the program can write.
    QStringList GetSupportedImageFormats();
    QIcon GetSystemIcon(const QString &fileName);

private:
    void deriveDateFormats(const QString &shortFormat);
    QString evalFlat(QString expression, int decimals, bool *error, QStringList *errors,
                     const QString &context) const;
    QString toDisplay(const QString &value) const;

    QLocale m_locale;
    QString m_dateFormat;
    QString m_dateFormatParse;
    QString m_dayMonthFormat;
    QString m_dateSeparator;

    QString m_styleSheet;
    QSize m_iconSize;
    int m_toolButtonStyle = 3;
    QString m_bgColor;
    QString m_bgImage;
    quint8 m_blur = 0;
    int m_density = 2;
    int m_controlHeight = 10;
    quint16 m_udpFragmentSize = 1000;

    QStringList m_dayFirstPatterns;
    QStringList m_monthFirstPatterns;
    QStringList m_yearFirstPatterns;
    QStringList m_timePatterns;
    QStringList m_dateSeparators;
    QStringList m_timeSeparators;

    // Files, trash and project information.
    bool moveToTrash(const QString &path, const QString &infoFolder, const QString &filesFolder);

    QString m_trashPath;
    QString m_trashInfoPath;
    QString m_trashFilesPath;
    bool m_trashLocated = false;

    // Widget helpers.
    QStringList m_imageFormats;
    // Created on first use, a child of the singleton.
    wheelEater *m_wheelEater = nullptr;
};
