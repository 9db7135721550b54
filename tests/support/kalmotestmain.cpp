#include "kalmotestmain.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Enrolled
{
    const char *className;
    KalmoTests::Entry entry;
};

// Filled by static initialisers of the test files, so built on first use.
std::map<std::string, Enrolled> &enrolled()
{
    static std::map<std::string, Enrolled> tests;
    return tests;
}

std::string testName(const char *sourceFile)
{
    QString name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName();
    if (name.startsWith(QLatin1String("tst_")))
        name.remove(0, 4);
    return name.toStdString();
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s <test> [QTest options and functions]\ntests:", program);
    for (const auto &[name, test] : enrolled())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

bool KalmoTests::enrol(const char *sourceFile, const char *className, Entry entry)
{
    const auto [place, added] = enrolled().emplace(testName(sourceFile), Enrolled{className, entry});
    if (!added) {
        std::fprintf(stderr, "two test classes in %s\n", sourceFile);
        std::abort();
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage(argv[0]);
    // Either the file's name ("mainwindow") or the class's ("TestMainWindow").
    auto test = enrolled().find(argv[1]);
    if (test == enrolled().end()) {
        for (auto it = enrolled().begin(); it != enrolled().end(); ++it) {
            if (std::string(it->second.className) == argv[1])
                test = it;
        }
    }
    if (test == enrolled().end())
        return usage(argv[0]);

    // The test sees the arguments it had as a program of its own, named after
    // its file: the application name (and with it settings and data folders)
    // stays the test's own.
    const QByteArray self = QFileInfo(QString::fromLocal8Bit(argv[0]))
                                .dir()
                                .filePath(QLatin1String("tst_") + QString::fromStdString(test->first))
                                .toLocal8Bit();
    std::vector<char *> args{const_cast<char *>(self.constData())};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return test->second.entry(int(args.size()) - 1, args.data());
}
