// The floor for start-up: a bare Qt main window with a given number of widgets, from process
// start to its first paint. bench/startup_ratio.sh runs it beside the program.

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenuBar>

#include "app/first_paint_probe.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int widgets = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("メニュー"))->addAction(QStringLiteral("終了"));
    auto* body = new QWidget(&window);
    auto* grid = new QGridLayout(body);
    window.setCentralWidget(body);
    for (int n = 1; window.findChildren<QWidget*>().size() < widgets; ++n)
        grid->addWidget(new QCheckBox(QString::number(n), body), (n - 1) / 7, (n - 1) % 7);
    app::reportFirstPaint(window, "window-paint");
    app::exitOnFirstPaint(window);
    window.show();
    return QApplication::exec();
}
