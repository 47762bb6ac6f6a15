#pragma once
// The folder that holds the program file, where its data and settings files live.

#include <QString>

namespace services {

// QCoreApplication::applicationDirPath(), unless a ScopedProgramDir is alive.
QString programDir();

// `name` inside ProgramDir().
QString programFilePath(const QString& name);

// True while a ScopedProgramDir is alive.
bool programDirOverridden();

// Points ProgramDir() somewhere else for as long as it lives (tests use a temporary folder).
class ScopedProgramDir
{
public:
    explicit ScopedProgramDir(const QString& dir);
    ~ScopedProgramDir();
    ScopedProgramDir(const ScopedProgramDir&) = delete;
    ScopedProgramDir& operator=(const ScopedProgramDir&) = delete;

private:
    QString previous_;
};

} // namespace services
