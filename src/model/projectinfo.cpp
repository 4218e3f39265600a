#include "model/projectinfo.h"

#include <utility>

projectInfo::projectInfo(QString name, QString path, QString version, QString remarks)
    : name(std::move(name)), path(std::move(path)), version(std::move(version)),
      remarks(std::move(remarks))
{}
