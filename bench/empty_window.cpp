// The memory baseline: an empty maximised Qt window with the form's four menu
// captions and a black client area, doing nothing but showing itself.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* caption : {"&File", "&Quiz", "&Charts", "&Help"}) window.menuBar()->addMenu(caption);
    auto* client = new QWidget;
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::black);
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);
    window.showMaximized();
    return app.exec();
}
