/*
 * Checks the console desktop's two channels. Information messages go to standard output, and every
 * other kind goes to standard error with "\r" written as a newline. A question is printed with "
 * (o/n) " after it, and it is answered yes only by "o", "O" or "oui", with or without a newline.
 */
#include "controls/console_desktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pesavia {
namespace {

// A temporary stream and what was written to it.
struct Stream {
    // Each stream is its own temporary file, so the desktop's reads and writes can be checked
    // after the fact.
    std::FILE* file = std::tmpfile();
    ~Stream() { std::fclose(file); }
    std::string text() const {
        // Flushing and rewinding lets text() read everything written so far, from the start.
        std::fflush(file);
        std::rewind(file);
        std::string out;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            out += static_cast<char>(c);
        return out;
    }
};

TEST(ConsoleDesktop, informationGoesToStandardOutputEveryOtherMessageToStandardError) {
    Stream in, out, err;
    ConsoleDesktop desktop("dd/MM/yyyy", in.file, out.file, err.file);
    desktop.ShowMessage("Pesavia a été désinstallé.", MessageKind::Information);
    desktop.ShowMessage("Impossible de supprimer le fichier x.pdf\rVeuillez le fermer", MessageKind::Plain);
    desktop.ShowMessage("Fichier abîmé", MessageKind::Error);
    EXPECT_EQ(out.text(), "Pesavia a été désinstallé.\n");
    EXPECT_EQ(err.text(), "Impossible de supprimer le fichier x.pdf\nVeuillez le fermer\nFichier abîmé\n");
}

TEST(ConsoleDesktop, aQuestionIsAnsweredOuiOnlyByOOrOui) {
    const struct {
        const char* typed;
        bool oui;
    } cases[] = {{"o\n", true}, {"oui\n", true}, {"O", true},       {"n\n", false},
                 {"\n", false}, {"", false},     {"ouais\n", false}};
    for (const auto& c : cases) {
        Stream in, out, err;
        std::fputs(c.typed, in.file);
        // The answer is rewound before the desktop reads it, or it would read at end of file.
        std::rewind(in.file);
        ConsoleDesktop desktop("dd/MM/yyyy", in.file, out.file, err.file);
        EXPECT_EQ(desktop.Confirm("Voulez-vous désinstaller Pesavia ?"), c.oui) << c.typed;
        EXPECT_EQ(out.text(), "Voulez-vous désinstaller Pesavia ? (o/n) ");
    }
}

} // namespace
} // namespace pesavia
