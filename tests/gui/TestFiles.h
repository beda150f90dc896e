#pragma once
// Files for the window tests: a temporary working folder that the program starts in, and
// small readers and writers of raw bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// A new empty folder made the working folder for the lifetime of the object.
class WorkFolder {
public:
    WorkFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkFolder() { QDir::setCurrent(previous_); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool IsValid() const { return dir_.isValid() && QDir::currentPath() == QDir(dir_.path()).absolutePath(); }
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const { WriteFile(FilePath(name), bytes); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// The files the program reads at start-up: a hangar, a profile bank and a blank memory.
inline void WriteStartFiles(const WorkFolder& dir, const QByteArray& hangar, const QByteArray& profiles)
{
    dir.Write(QStringLiteral("Hangar.HAN"), hangar);
    dir.Write(QStringLiteral("Profils.CMO"), profiles);
    dir.Write(QStringLiteral("Memoire.MEM"), ";;;;;;;;;;;;;\r\n");
}
