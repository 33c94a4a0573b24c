// Skin pictures kept between runs: read back exactly as drawn, at every
// pixel ratio; a file that does not match is drawn afresh and replaced; a
// folder that cannot be written costs the cache, never a picture.
#include "ui/imagestore.h"
#include "ui/picturecache.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zel;

namespace {

// Two pictures whose drawing is counted.
class CountingStore : public PictureStore
{
public:
    // Each drawing function increases draws, so a test can tell a fresh draw from a read of the
    // cache. IM_A mixes a half-transparent fill with a 1.5-wide pen, which gives partial-alpha
    // pixels that the exact image comparisons must reproduce.
    explicit CountingStore(qreal dpr)
        : PictureStore(dpr)
    {
        Add(QStringLiteral("IM_A"), {30, 20}, [this](QPainter &p, const QSizeF &s) {
            ++draws;
            p.fillRect(QRectF(QPointF(0, 0), s), QColor(10, 200, 30, 128));
            p.setPen(QPen(Qt::white, 1.5));
            p.drawEllipse(QRectF(2, 2, 20, 14));
        });
        Add(QStringLiteral("IM_B"), {7, 5}, [this](QPainter &p, const QSizeF &s) {
            ++draws;
            p.fillRect(QRectF(QPointF(0, 0), s), Qt::red);
        });
    }
    int draws = 0;
};

// The cache root sits under a temporary folder that is not created beforehand. Each call to
// Cache() builds a new PictureCache, as a later start of the program would.
struct Kept
{
    test::TempDir dir;
    QString Root() const { return dir.path() + QStringLiteral("/cache"); }
    std::shared_ptr<PictureCache> Cache() const { return std::make_shared<PictureCache>(Root()); }
    // The file of one picture, found by its name.
    QString FileOf(const QString &name) const
    {
        // Matches files named after the picture followed by a dash. A result is given only when
        // exactly one file matches, so two files kept for one picture also counts as failure.
        const QStringList files = QDir(PictureCache(Root()).Folder()).entryList({name + QStringLiteral("-*")});
        return files.size() == 1 ? PictureCache(Root()).Folder() + u'/' + files.front() : QString();
    }
};

} // namespace

TEST(PictureCache, AStartAfterTheFirstReadsWhatTheFirstDrew)
{
    for (const qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        Kept kept;
        CountingStore first(dpr);
        const auto cache = kept.Cache();
        first.SetCache(cache);
        const QPixmap drawn = first.Picture(QStringLiteral("IM_A"));
        first.Picture(QStringLiteral("IM_B"));
        EXPECT_EQ(first.draws, 2);
        // Written once the event loop gets to it, not while drawing.
        EXPECT_EQ(cache->Pending(), 2);
        // The files are written only once the event loop runs, so the test pumps until nothing is
        // pending.
        ASSERT_TRUE(test::PumpUntil([&] { return cache->Pending() == 0; }));
        ASSERT_FALSE(kept.FileOf(QStringLiteral("IM_A")).isEmpty());

        CountingStore second(dpr);
        second.SetCache(kept.Cache());
        const QPixmap read = second.Picture(QStringLiteral("IM_A"));
        EXPECT_EQ(second.draws, 0);
        // Every device pixel as drawn: crisp at ratio 2 as well.
        EXPECT_EQ(read.devicePixelRatio(), dpr);
        EXPECT_EQ(read.deviceIndependentSize(), QSizeF(30, 20));
        EXPECT_EQ(read.toImage(), drawn.toImage());

        // A store at another ratio does not take these pictures.
        CountingStore other(dpr == 1.0 ? 2.0 : 1.0);
        const auto otherCache = kept.Cache();
        other.SetCache(otherCache);
        other.Picture(QStringLiteral("IM_A"));
        EXPECT_EQ(other.draws, 1);
        // Flush writes the queue at once and reports whether this succeeded.
        EXPECT_TRUE(otherCache->Flush());
    }
}

TEST(PictureCache, WhatWasDrawnJustBeforeTheEndIsKeptToo)
{
    Kept kept;
    const auto cache = kept.Cache();
    QImage drawn;
    {
        // Ended before the event loop got to the write.
        CountingStore first(1.0);
        first.SetCache(cache);
        drawn = first.Picture(QStringLiteral("IM_A")).toImage();
        ASSERT_EQ(cache->Pending(), 1);
    }
    EXPECT_EQ(cache->Pending(), 0);
    CountingStore second(1.0);
    second.SetCache(kept.Cache());
    EXPECT_EQ(second.Picture(QStringLiteral("IM_A")).toImage(), drawn);
    EXPECT_EQ(second.draws, 0);

    // Asked for by a program about to end without destructors.
    second.Picture(QStringLiteral("IM_B"));
    // Writes what is queued at once, without the event loop, so the file exists as soon as the
    // call returns.
    second.KeepQueuedPictures();
    EXPECT_FALSE(kept.FileOf(QStringLiteral("IM_B")).isEmpty());
}

// Draws the real skin pictures and a knob pointer at size 40, flushes them, then compares what a
// second pair of stores reads back with what the first pair holds.
TEST(PictureCache, TheSkinsOwnPicturesComeBackUnchanged)
{
    for (const qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        Kept kept;
        TFimage_form drawnForm(dpr);
        TFimage_button drawnKnobs(dpr);
        const auto cache = kept.Cache();
        drawnForm.SetCache(cache);
        drawnKnobs.SetCache(cache);
        const QString formNames[]
            = {QStringLiteral("IM_KEY_PAGE_ON"), QStringLiteral("IM_BAL_SEL"), QStringLiteral("IM_ETC_BTM")};
        for (const QString &n : formNames)
            drawnForm.Picture(n);
        drawnKnobs.KnobPointer(40);
        ASSERT_TRUE(cache->Flush());

        TFimage_form readForm(dpr);
        TFimage_button readKnobs(dpr);
        readForm.SetCache(kept.Cache());
        readKnobs.SetCache(kept.Cache());
        for (const QString &n : formNames)
            EXPECT_EQ(readForm.Picture(n).toImage(), drawnForm.Picture(n).toImage()) << n.toStdString();
        EXPECT_EQ(readKnobs.KnobPointer(40).toImage(), drawnKnobs.KnobPointer(40).toImage());
    }
}

TEST(PictureCache, AFileThatDoesNotMatchIsDrawnAfreshAndReplaced)
{
    struct Damage
    {
        const char *what;
        std::function<QByteArray(const QByteArray &file, const QByteArray &otherPicture)> apply;
    };
    // Every damage is applied to IM_A's file. "header only" keeps 24 bytes, the two one-byte
    // changes alter the length, and "another picture's file" puts IM_B's file, complete and valid,
    // under IM_A's name.
    const Damage damages[] = {
        {"empty", [](const QByteArray &, const QByteArray &) { return QByteArray(); }},
        {"header only", [](const QByteArray &f, const QByteArray &) { return f.left(24); }},
        {"one byte short", [](const QByteArray &f, const QByteArray &) { return f.chopped(1); }},
        {"one byte long", [](const QByteArray &f, const QByteArray &) { return f + '\0'; }},
        {"other magic",
         [](const QByteArray &f, const QByteArray &) {
             QByteArray d = f;
             d[0] = 'X';
             return d;
         }},
        {"another picture's file", [](const QByteArray &, const QByteArray &other) { return other; }},
    };
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        Kept kept;
        CountingStore first(1.0);
        const auto cache = kept.Cache();
        first.SetCache(cache);
        const QImage drawn = first.Picture(QStringLiteral("IM_A")).toImage();
        first.Picture(QStringLiteral("IM_B"));
        ASSERT_TRUE(cache->Flush());
        QFile a(kept.FileOf(QStringLiteral("IM_A"))), b(kept.FileOf(QStringLiteral("IM_B")));
        ASSERT_TRUE(a.open(QIODevice::ReadWrite) && b.open(QIODevice::ReadOnly));
        const QByteArray damaged = d.apply(a.readAll(), b.readAll());
        // The file is cut to nothing and then rewritten in place, so it keeps the name the cache
        // looks for.
        a.resize(0);
        a.write(damaged);
        a.close();

        CountingStore second(1.0);
        const auto again = kept.Cache();
        second.SetCache(again);
        EXPECT_EQ(second.Picture(QStringLiteral("IM_A")).toImage(), drawn);
        // One draw shows the damaged file was refused, and the third store, which draws nothing,
        // shows the flush replaced it.
        EXPECT_EQ(second.draws, 1);
        ASSERT_TRUE(again->Flush());

        CountingStore third(1.0);
        third.SetCache(kept.Cache());
        EXPECT_EQ(third.Picture(QStringLiteral("IM_A")).toImage(), drawn);
        EXPECT_EQ(third.draws, 0);
    }
}

TEST(PictureCache, AFolderThatCannotBeWrittenCostsOnlyTheCache)
{
    Kept kept;
    QFile blocker(kept.Root());
    // With a plain file at the root path the cache folder cannot be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    CountingStore first(1.0);
    const auto cache = kept.Cache();
    first.SetCache(cache);
    const QImage drawn = first.Picture(QStringLiteral("IM_A")).toImage();
    // The write fails and the queue is dropped rather than kept, while the picture itself was
    // still drawn and returned.
    EXPECT_FALSE(cache->Flush());
    EXPECT_EQ(cache->Pending(), 0);

    CountingStore second(1.0);
    const auto again = kept.Cache();
    second.SetCache(again);
    EXPECT_EQ(second.Picture(QStringLiteral("IM_A")).toImage(), drawn);
    EXPECT_EQ(second.draws, 1);
    EXPECT_FALSE(again->Flush());
}

TEST(PictureCache, KeepsOnlyTheFolderOfThisSkinBuild)
{
    Kept kept;
    QDir root(kept.Root());
    // A second skin folder holding one file, next to a folder whose name does not follow the skin
    // pattern.
    ASSERT_TRUE(root.mkpath(QStringLiteral("skin-0123456789abcdef")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("fonts")));
    QFile stale(root.filePath(QStringLiteral("skin-0123456789abcdef/IM_A-30x20@100.zsk")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    CountingStore store(1.0);
    const auto cache = kept.Cache();
    store.SetCache(cache);
    store.Picture(QStringLiteral("IM_A"));
    ASSERT_TRUE(cache->Flush());
    // After a flush only this build's folder is left among the skin folders; the unrelated folder
    // stays.
    EXPECT_FALSE(root.exists(QStringLiteral("skin-0123456789abcdef")));
    EXPECT_TRUE(root.exists(QStringLiteral("fonts"))); // not ours
    EXPECT_TRUE(QDir(cache->Folder()).exists());
}

TEST(PictureCache, APictureReadStaysWholeWhenItsFileIsReplacedOrRemoved)
{
    Kept kept;
    CountingStore first(1.0);
    first.SetCache(kept.Cache());
    const QImage drawn = first.Picture(QStringLiteral("IM_A")).toImage();
    ASSERT_TRUE(test::PumpUntil([&] { return !kept.FileOf(QStringLiteral("IM_A")).isEmpty(); }));

    CountingStore second(1.0);
    second.SetCache(kept.Cache());
    const QPixmap read = second.Picture(QStringLiteral("IM_A"));
    ASSERT_EQ(second.draws, 0);
    // The next build of the skin replaces the file by a rename; the cache
    // may be emptied altogether while the program runs.
    const QString file = kept.FileOf(QStringLiteral("IM_A"));
    QFile other(file + QStringLiteral(".new"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(QByteArray(64, '\xff'));
    other.close();
    ASSERT_TRUE(QFile::remove(file));
    // The file is replaced by a rename and the whole cache is later removed, but the picture read
    // earlier keeps its pixels: it no longer depends on the file once read.
    ASSERT_TRUE(QFile::rename(other.fileName(), file));
    EXPECT_EQ(read.toImage(), drawn);
    ASSERT_TRUE(QDir(kept.Root()).removeRecursively());
    EXPECT_EQ(read.toImage(), drawn);
}

TEST(PictureCache, AReleasedPictureIsReadBackNotDrawnAgain)
{
    // Let go only when the cache has written it and nobody else holds it:
    // otherwise it would be drawn again, or kept twice.
    Kept kept;
    CountingStore store(1.0);
    const auto cache = kept.Cache();
    store.SetCache(cache);
    const QString name = QStringLiteral("IM_A");
    QPixmap held = store.Picture(name);
    const QImage drawn = held.toImage();
    held = QPixmap();
    store.Release(name); // still queued
    // Drawn stays true while the picture is queued for writing or is still held elsewhere, and
    // turns false only when it is written and no longer held.
    EXPECT_TRUE(store.Drawn(name));

    ASSERT_TRUE(cache->Flush());
    held = store.Picture(name);
    store.Release(name); // still shown somewhere
    EXPECT_TRUE(store.Drawn(name));
    held = QPixmap();
    store.Release(name);
    EXPECT_FALSE(store.Drawn(name));

    EXPECT_EQ(store.Picture(name).toImage(), drawn);
    // After its release, IM_A is read back from the file, so draws stays at one.
    EXPECT_EQ(store.draws, 1);

    // Without a cache, a picture is never let go.
    CountingStore uncached(1.0);
    uncached.Picture(name);
    uncached.Release(name);
    EXPECT_TRUE(uncached.Drawn(name));
}

TEST(PictureCache, AVariantIsMadeOnceAndReadBackByTheNextStart)
{
    Kept kept;
    int made = 0;
    const PictureStore::Making invert = [&made](const QPixmap &p) {
        ++made;
        QImage image = p.toImage();
        image.invertPixels();
        QPixmap out = QPixmap::fromImage(image);
        // The ratio of the source is copied onto the result, so a variant keeps the size of its
        // source on the screen.
        out.setDevicePixelRatio(p.devicePixelRatio());
        return out;
    };
    for (const qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        made = 0;
        QImage first;
        {
            CountingStore store(dpr);
            const auto cache = kept.Cache();
            store.SetCache(cache);
            first = store.Variant(QStringLiteral("IM_A"), QStringLiteral("inverted"), invert).toImage();
            // Queued, not made again, before it is written.
            EXPECT_EQ(store.Variant(QStringLiteral("IM_A"), QStringLiteral("inverted"), invert).toImage(), first);
            EXPECT_EQ(made, 1);
            // An unknown picture gives a null pixmap without calling the making function, since
            // made is still 1 when checked after the next start.
            EXPECT_TRUE(store.Variant(QStringLiteral("IM_X"), QStringLiteral("inverted"), invert).isNull());
        }
        CountingStore next(dpr);
        next.SetCache(kept.Cache());
        const QPixmap read = next.Variant(QStringLiteral("IM_A"), QStringLiteral("inverted"), invert);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(read.toImage(), first);
        EXPECT_EQ(read.devicePixelRatio(), dpr);
        // Another variant of the same picture is its own.
        next.Variant(QStringLiteral("IM_A"), QStringLiteral("other"), invert);
        // A different variant name is a separate entry, so the same picture is made a second time.
        EXPECT_EQ(made, 2);
    }
}
