#include "projects/sdibases.h"

#include "core/translator.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

sdiBases::sdiBases(windowHost *window, const QString &projectsRoot, QWidget *parent)
    : QWidget(parent), m_window(window), m_root(projectsRoot), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("sdiBases"));
    m_list->setObjectName(QStringLiteral("listBases"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(Translator::Tr(QStringLiteral("Projects")), this);
    layout->addWidget(title);
    layout->addWidget(m_list, 1);
    LoadBases();
}

QString sdiBases::GetCurrentBase() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->text() : QString();
}

void sdiBases::LoadBases(const QString &selectName, bool)
{
    m_list->clear();
    m_list->addItems(getExistNames());
    const auto found = m_list->findItems(selectName, Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.first());
    else if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

QStringList sdiBases::getExistNames() const
{
    return QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool sdiBases::HasProjects() const
{
    return !getExistNames().isEmpty();
}

void sdiBases::importTirn(const QString &path)
{
    emit ImportRequested(path);
}
