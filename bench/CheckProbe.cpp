// Prints how long the window takes, from a history being dropped on it until its check before
// pasting is on the screen: a 200-record export of the add-on, 150 of whose records the
// window's copy log holds among LOG_RECORDS in all. Then cancels the check and closes the
// window. Run it with a data folder of its own (XDG_DATA_HOME): it writes the window's copy log.

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/FirstFrame.h"
#include "bench/Histories.h"
#include "engine/Application.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/CopyLog.h"
#include "scenes/CheckBeforePasting.h"

namespace {

using namespace velto::brevane;

struct Files {
    std::string names;
    std::string history;
};

// A names file, the export, and a copy log that holds 150 of the export's records and other
// records up to `records`.
Files writeFiles(std::size_t records) {
    const auto folder = std::filesystem::temp_directory_path();
    const std::string names = (folder / "quilmere-check-probe.csv").string();
    std::ofstream(names) << quilmere::bench::namesCsv(500);
    std::mt19937 random(7);
    const std::string history = (folder / "quilmere-check-probe.xml").string();
    std::ofstream(history) << quilmere::bench::dkpHistory(200, random);

    brevaner::models::DataModels models;
    const auto read = [&models](const std::string& path) {
        return brevaner::parsers::XmlParser(models, {1, false, true}).parseHistory(path);
    };
    brevaner::review::CopyLog log;
    const auto others = read(history);
    for (std::size_t i = 0; log.records.size() + 150 < records; ++i) {
        auto identity = others.identities[i % others.identities.size()];
        identity.time = std::to_string(1600000000 + i);  // another record, long before
        log.records.push_back({brevaner::data::HistoryKind::dkp, identity, 1700000000});
    }
    for (std::size_t i = 50; i < 200; ++i) {
        log.records.push_back({brevaner::data::HistoryKind::dkp, others.identities[i], 1700000000});
    }
    const std::string logPath = scenes::copyLogPath();
    std::filesystem::create_directories(std::filesystem::path(logPath).parent_path());
    std::ofstream(logPath, std::ios::binary) << brevaner::review::copyLogText(log);
    return {names, history};
}

// Reports the first dialog shown, and cancels it.
class DialogWatch : public QObject {
public:
    explicit DialogWatch(QElapsedTimer& since) : since_(since) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (event->type() == QEvent::Show && dialog != nullptr && !reported_) {
            reported_ = true;
            std::printf("check shown after %.1f ms (%s)\n",
                        static_cast<double>(since_.nsecsElapsed()) / 1e6,
                        dialog->windowTitle().toUtf8().constData());
            std::fflush(stdout);
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
        return false;
    }

private:
    QElapsedTimer& since_;
    bool reported_ = false;
};

// Drops the names file and the export on the window as a file manager does: the names are
// read first, without a word.
void drop(QWidget* window, const Files& files, QElapsedTimer& since) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(files.names)),
                  QUrl::fromLocalFile(QString::fromStdString(files.history))});
    const QPoint point(450, 240);
    since.start();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent dropped(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    // The drop is handled from the event loop; the window closes once the check is gone.
    QTimer::singleShot(0, window, [window] { QTimer::singleShot(0, window, &QWidget::close); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilmere_check_probe LOG_RECORDS\n");
        return 2;
    }
    const std::size_t records = std::stoul(argv[1]);
    QElapsedTimer since;
    DialogWatch watch(since);
    quilmere::bench::FirstFrameDelegate app([&](QWidget* window) {
        const Files files = writeFiles(records);
        qApp->installEventFilter(&watch);
        drop(window, files, since);
    });
    return cocos2d::Application::getInstance()->run();
}
