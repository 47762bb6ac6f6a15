/*
 * A function-local static string, empty meaning no override, stands in for the application folder.
 * Each ScopedProgramDir restores the value it found, so nested scopes unwind in reverse order.
 */
#include "services/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace services {
namespace {

QString& override()
{
    static QString dir;
    return dir;
}

} // namespace

QString programDir()
{
    return override().isEmpty() ? QCoreApplication::applicationDirPath() : override();
}

QString programFilePath(const QString& name)
{
    return QDir(programDir()).filePath(name);
}

bool programDirOverridden()
{
    return !override().isEmpty();
}

ScopedProgramDir::ScopedProgramDir(const QString& dir) : previous_(override())
{
    override() = dir;
}

ScopedProgramDir::~ScopedProgramDir()
{
    override() = previous_;
}

} // namespace services
