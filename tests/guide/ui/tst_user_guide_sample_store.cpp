// The guide's sample store: prepare() starts one build on the executor's background side however
// often it is called, samples() waits for it and hands out the same value for the whole process.

#include <QTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "guide/ui/figures/UserGuideSampleStore.h"
#include "support/QtTestMain.h"

namespace {

// Runs each background job on a thread of its own and counts the jobs.
class ThreadExecutor final : public nevo::Executor {
public:
    ~ThreadExecutor() override {
        for (auto& t : threads_) t.join();
    }
    void postToMain(std::function<void()> job) override { job(); }
    void runInBackground(std::function<void()> job) override {
        ++jobs;
        threads_.emplace_back([job = std::move(job), this] {
            builtOn = std::this_thread::get_id();
            job();
        });
    }
    std::atomic<int> jobs = 0;
    std::atomic<std::thread::id> builtOn;

private:
    std::vector<std::thread> threads_;
};

}  // namespace

class UserGuideSampleStoreTest : public QObject {
    Q_OBJECT

private slots:
    void buildsOnceInTheBackgroundAndKeepsTheValue() {
        auto executor = std::make_shared<ThreadExecutor>();
        UserGuideSampleStore::prepare(executor);
        UserGuideSampleStore::prepare(executor);
        UserGuideSampleStore::prepare();
        const auto& first = UserGuideSampleStore::samples();
        const auto& second = UserGuideSampleStore::samples();
        QCOMPARE(executor->jobs.load(), 1);
        QVERIFY(executor->builtOn.load() != std::this_thread::get_id());
        QCOMPARE(&first, &second);
        QCOMPARE(first.decomposition.unmixing.size(), std::size_t{18});
        QCOMPARE(first.recording.id.text(),
                 QStringLiteral("6E1C0D3A-1B7E-4F0A-9C55-0000000000A1").toStdString());
        // The same numbers as any other build.
        const auto fresh = nevo::guide::figures::buildUserGuideSamples();
        QVERIFY(first.sources == fresh.sources);
        QVERIFY(first.traces == fresh.traces);
        QVERIFY(first.componentImages == fresh.componentImages);
    }
};

NEVOSCAN_QTEST_GUILESS_MAIN(UserGuideSampleStoreTest)
#include "tst_user_guide_sample_store.moc"
