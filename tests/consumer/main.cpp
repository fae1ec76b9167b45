// consumer INI-FILE: places a component, reads [CONSUMER] Formula from the
// INI file and prints it translated for SQL Server and for Access.
#include <tessaron/Tessaron.h>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer INI-FILE\n");
        return 2;
    }
    try {
        TTessaron tessaron;
        tessaron.setIni_IniFilePath(QString::fromLocal8Bit(argv[1]));
        const QString formula = tessaron.Ini_ReadString(QStringLiteral("CONSUMER"), QStringLiteral("Formula"));
        tessaron.Sys_DatabaseClass = QStringLiteral("sqlserver");
        std::printf("%s\n", tessaron.TranslateFormula(formula).toUtf8().constData());
        tessaron.Sys_DatabaseClass = QStringLiteral("access");
        std::printf("%s\n", tessaron.TranslateFormula(formula).toUtf8().constData());
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 1;
    }
    return 0;
}
