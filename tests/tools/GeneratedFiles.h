// Reading the committed assets byte by byte, and running a generator into a scratch folder.
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

inline std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The little-endian number of the given width at a byte offset.
inline uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b.at(at + size_t(i));
    return v;
}

// Runs a generator into a fresh folder and returns the files it wrote.
inline std::set<std::string> runGenerator(const char* exe, const QTemporaryDir& dir)
{
    QProcess p;
    p.start(QString::fromUtf8(exe), {dir.path()});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::set<std::string> names;
    for (const QString& n : QDir(dir.path()).entryList(QDir::Files))
        names.insert(n.toStdString());
    return names;
}
