#include "services/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace services {
namespace {

QString& Override()
{
    static QString dir;
    return dir;
}

} // namespace

QString ProgramDir()
{
    return Override().isEmpty() ? QCoreApplication::applicationDirPath() : Override();
}

QString ProgramFilePath(const QString& name)
{
    return QDir(ProgramDir()).filePath(name);
}

bool programDirOverridden()
{
    return !Override().isEmpty();
}

ScopedProgramDir::ScopedProgramDir(const QString& dir) : previous_(Override())
{
    Override() = dir;
}

ScopedProgramDir::~ScopedProgramDir()
{
    Override() = previous_;
}

} // namespace services
