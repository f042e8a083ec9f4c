// The seam the benchmarks that drive real windows install: messages go to the
// error output, a modal show is handed to a callback (which may run the
// window's own loop or only note the moment), and the end of the program
// runs a callback instead of quitting.
#pragma once

#include <QDialog>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/ui/Seams.h"

class BenchSeam : public UiSeam {
  public:
    std::function<int(QDialog&)> onModal = [](QDialog&) { return 0; };
    std::function<void()> onEnd = [] {};

    void information(const QString& text) override {
        std::fprintf(stderr, "information: %s\n", qPrintable(text));
    }
    bool confirm(const QString& text) override {
        std::fprintf(stderr, "question (answered No): %s\n", qPrintable(text));
        return false;
    }
    void error(const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
        ++errors;
    }
    int showModal(QDialog& window) override { return onModal(window); }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> choosePicture(QWidget*) override { return std::nullopt; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    void endProgram() override { onEnd(); }

    int errors = 0;
};

// No box may wait in a benchmark: anything the windows ask ends the run
// (a benchmark that expects a message overrides its answer).
class FailingSeam : public UiSeam {
  public:
    void information(const QString& text) override { fail(text); }
    bool confirm(const QString& text) override { return fail(text), false; }
    void error(const QString& text) override { fail(text); }
    int showModal(QDialog&) override { return fail(QStringLiteral("modal window")), 0; }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return {};
    }
    std::optional<QString> choosePicture(QWidget*) override { return {}; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return {}; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return {}; }
    void endProgram() override {}

  protected:
    static void fail(const QString& text) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(text));
        std::abort();
    }
};
