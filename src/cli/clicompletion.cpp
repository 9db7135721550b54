/*
 * Builds the table half of a bash completion script from the command table. It writes two shell
 * variables: the distinct first words, and the first words that take sub-commands. It then writes
 * four case functions: a command's option spellings, a group's sub-commands, a command's operand
 * kind and an option spelling's value kind. Each word comes from CliCommandTable, so the script
 * stays in step with the table without a second list.
 */
#include "clicompletion.h"

#include "cli/clicommandtable.h"

// Qt
#include <QStringList>

namespace {

// The word the script's value and operand completion knows a kind by.
QString kindWord(CliValue value)
{
    // None maps to an empty word, but the callers write a case line only for kinds other than
    // None, so that word never reaches the script.
    switch (value) {
    case CliValue::None:
        return QString();
    case CliValue::Text:
        return QStringLiteral("text");
    case CliValue::SerialPort:
        return QStringLiteral("port");
    case CliValue::KmxFile:
        return QStringLiteral("kmx");
    case CliValue::OutputFile:
        return QStringLiteral("file");
    case CliValue::Directory:
        return QStringLiteral("dir");
    case CliValue::Interface:
        return QStringLiteral("interface");
    }
    return QString();
}

// Long spelling first, then the short one if there is one. For example, output gives "--output"
// and "-o", and json gives only "--json".
QStringList spellings(const CliOptionEntry &option)
{
    QStringList words{QStringLiteral("--") + option.name};
    if (!option.shortName.isEmpty())
        words << u'-' + option.shortName;
    return words;
}

// Wraps in double quotes without escaping anything, so a table word containing a quote, dollar
// sign or backslash would reach bash unescaped.
QString quoted(const QString &word)
{
    return u'"' + word + u'"';
}

} // namespace

QString CliCompletion::bashTable()
{
    const QList<CliCommandEntry> &commands = CliCommandTable::commands();
    QStringList firstWords;
    QStringList groups;
    for (const CliCommandEntry &command : commands) {
        // The text before the first space: "site plan" gives "site" and "discover" stays
        // "discover". firstWords keeps the order of first appearance without duplicates, and
        // groups takes only the first words of multi-word names.
        const QString first = command.name.section(u' ', 0, 0);
        if (!firstWords.contains(first))
            firstWords << first;
        if (command.name.contains(u' ') && !groups.contains(first))
            groups << first;
    }

    QString script = QStringLiteral(
        "# bash completion for kalmo                                -*- shell-script -*-\n"
        "# Written from the command line's command table when kalmo is built; the\n"
        "# functions after the table come from src/cli/completion.bash.\n\n");
    script += QStringLiteral("_kalmo_first_words=%1\n").arg(quoted(firstWords.join(u' ')));
    script += QStringLiteral("_kalmo_groups=%1\n\n").arg(quoted(groups.join(u' ')));

    // Options: without a command only the common ones and --version.
    QStringList common;
    // With no command typed yet, only these plus --version are offered. --version is not in the
    // option table because parse treats it as a command name.
    for (const QString &name : CliCommandTable::commonOptions())
        common += spellings(*CliCommandTable::findOption(name));
    script += QStringLiteral("_kalmo_options()\n{\n    case $1 in\n");
    for (const CliCommandEntry &command : commands) {
        QStringList words;
        for (const QString &name : CliCommandTable::optionsOf(command))
            words += spellings(*CliCommandTable::findOption(name));
        script += QStringLiteral("    %1) echo %2 ;;\n").arg(quoted(command.name), quoted(words.join(u' ')));
    }
    // The fallback branch yields "--help -h --verbose -v --version".
    script += QStringLiteral("    *) echo %1 ;;\n    esac\n}\n\n").arg(quoted((common + QStringList{QStringLiteral("--version")}).join(u' ')));

    script += QStringLiteral("_kalmo_subcommands()\n{\n    case $1 in\n");
    for (const QString &group : groups) {
        QStringList words;
        for (const CliCommandEntry &command : commands) {
            // Everything after the first space: "site apply" gives "apply".
            if (command.name.section(u' ', 0, 0) == group)
                words << command.name.section(u' ', 1);
        }
        script += QStringLiteral("    %1) echo %2 ;;\n").arg(quoted(group), quoted(words.join(u' ')));
    }
    script += QStringLiteral("    esac\n}\n\n");

    script += QStringLiteral("_kalmo_operand_kind()\n{\n    case $1 in\n");
    // Commands without an operand get no case line, so the function prints nothing for them. For
    // example, upload gives kmx and site plan gives dir.
    for (const CliCommandEntry &command : commands) {
        if (command.operand != CliValue::None)
            script += QStringLiteral("    %1) echo %2 ;;\n").arg(quoted(command.name), kindWord(command.operand));
    }
    script += QStringLiteral("    esac\n}\n\n");

    // A switch has no kind: the word after it is not its value.
    script += QStringLiteral("_kalmo_value_kind()\n{\n    case $1 in\n");
    for (const CliOptionEntry &option : CliCommandTable::options()) {
        if (option.value != CliValue::None)
            script += QStringLiteral("    %1) echo %2 ;;\n").arg(spellings(option).join(u'|'), kindWord(option.value));
    }
    script += QStringLiteral("    esac\n}\n");
    return script;
}
