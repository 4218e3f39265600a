#include "network/fileframe.h"
#include "network/packetassembler.h"
#include "network/packetassemblers.h"
#include "network/packettcp.h"
#include "network/packetudp.h"
#include "network/tcpframereader.h"
#include "network/udpfragment.h"

#include <QBuffer>
#include <QDataStream>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <thread>

namespace {
// Random bytes do not shrink, so the compressed size follows the payload length; this finds
// the payload whose compressed form has exactly the wanted size.
QByteArray payloadCompressingTo(int compressedSize)
{
    QRandomGenerator random(42);
    QByteArray bytes(compressedSize, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    for (int length = compressedSize; length >= 0; --length) {
        const QByteArray payload = bytes.left(length);
        if (packetUdp::Compress(payload).size() == compressedSize)
            return payload;
    }
    return QByteArray();
}

QByteArray frameBytes(const packetTcp &packet)
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_2);
    stream << packet;
    return frame;
}

QByteArray lengthField(qint32 length)
{
    QByteArray field(4, '\0');
    qToBigEndian(length, field.data());
    return field;
}

udpFragment readPiece(const QByteArray &datagram)
{
    udpFragment piece;
    const udpFragment::Error error = udpFragment::Read(datagram, &piece);
    if (error != udpFragment::Error::None)
        qWarning("datagram did not read: %d", int(error));
    return piece;
}
} // namespace

class tst_Packets : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void keep(const packetUdp &packet) { kept = packet; }
    packetUdp kept;

private slots:
    void initTestCase();
    void compressWritesWhatQtWrites();
    void piecesCoverPayload_data();
    void piecesCoverPayload();
    void piecesByIndex();
    void pieceCountBeyondHeaderIsRefused();
    void headerSurvivesWireAndQueue_data();
    void headerSurvivesWireAndQueue();
    void frameLengthAndRoundTrip();
    void frameArrivesInParts();
    void framesBackToBack();
    void badFramesBreakTheStream_data();
    void badFramesBreakTheStream();
    void fileFrameInParts();
    void badFileFramesBreakTheStream_data();
    void badFileFramesBreakTheStream();
    void largestFileAnswerIsAwaited();
    void uncompressRefusesBadData_data();
    void uncompressRefusesBadData();
    void assemblerJoinsPieces();
    void assemblerStartsAfreshForAnotherPacket();
    void assemblerRefusesCorruptPacket();
    void assemblersKeepOnePacketPerNumber();
};

void tst_Packets::initTestCase()
{
    qRegisterMetaType<packetUdp>();
}

// Peers read the payload with qUncompress and older builds wrote it with qCompress: the kept
// deflate state must write the same bytes for one payload after another, on any thread.
void tst_Packets::compressWritesWhatQtWrites()
{
    QRandomGenerator random(7);
    QByteArray noise(300 * 1024, Qt::Uninitialized);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += QByteArray::number(i * 7919 % 1000) + (i % 3 ? ";" : "\n");
    const QList<QByteArray> payloads = {
        QByteArray(),        QByteArray("a"),       text.left(57),
        noise,               QByteArray(),          text,
        noise.left(1),       QByteArray(70000, 'x'), noise.left(65536) + text,
        QByteArray("\0\0", 2)};
    // The index of the first payload written otherwise, -1 when none is.
    const auto firstDifferent = [&payloads] {
        for (int i = 0; i < payloads.size(); ++i)
            if (packetUdp::Compress(payloads.at(i)) != qCompress(payloads.at(i), 9))
                return i;
        return -1;
    };
    // Twice in a row, so every payload also follows a larger and a smaller one.
    QCOMPARE(firstDifferent(), -1);
    QCOMPARE(firstDifferent(), -1);
    int differentElsewhere = 0;
    std::thread([&] { differentElsewhere = firstDifferent(); }).join();
    QCOMPARE(differentElsewhere, -1);
}

void tst_Packets::piecesCoverPayload_data()
{
    QTest::addColumn<int>("compressedSize");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("lastLength");

    QTest::newRow("empty payload") << 4 << 1000 << 1 << 4;
    QTest::newRow("k pieces exactly") << 3000 << 1000 << 3 << 1000;
    QTest::newRow("one byte over k pieces") << 3001 << 1000 << 4 << 1;
    QTest::newRow("one byte short of k pieces") << 2999 << 1000 << 3 << 999;
    QTest::newRow("piece larger than payload") << 500 << 1000 << 1 << 500;
    QTest::newRow("most pieces the header counts") << 65535 << 1 << 65535 << 1;
}

void tst_Packets::piecesCoverPayload()
{
    QFETCH(int, compressedSize);
    QFETCH(int, pieceSize);
    QFETCH(int, pieces);
    QFETCH(int, lastLength);

    const QByteArray payload =
        compressedSize == 4 ? QByteArray() : payloadCompressingTo(compressedSize);
    QCOMPARE(packetUdp::Compress(payload).size(), compressedSize);
    const packetUdp packet(4, 0, 17, 3, payload);
    const QList<QByteArray> datagrams = packet.GetPieces(16, 100, {}, quint16(pieceSize));
    QCOMPARE(datagrams.size(), pieces);

    QByteArray joined;
    for (int i = 0; i < datagrams.size(); ++i) {
        const udpFragment piece = readPiece(datagrams.at(i));
        QCOMPARE(int(piece.Count), pieces);
        QCOMPARE(int(piece.Index), i);
        QCOMPARE(int(piece.Pause), 16);
        QCOMPARE(int(piece.TimeUnit), 100);
        QCOMPARE(piece.Bytes.size(), i == pieces - 1 ? lastLength : pieceSize);
        // The piece length field repeats the byte count.
        QCOMPARE(qFromBigEndian<quint16>(datagrams.at(i).constData() + 14),
                 quint16(piece.Bytes.size()));
        joined.append(piece.Bytes);
    }
    if (payload.isEmpty())
        QCOMPARE(joined, QByteArray(4, '\0'));
    QByteArray unpacked;
    QVERIFY(packetUdp::Uncompress(joined, &unpacked));
    QCOMPARE(unpacked, payload);
}

void tst_Packets::piecesByIndex()
{
    const packetUdp packet(4, 0, 1, 1, payloadCompressingTo(8 * 100));
    const QList<QByteArray> datagrams = packet.GetPieces(1, 100, {5, 0, 99}, 100);
    QCOMPARE(datagrams.size(), 2);
    QCOMPARE(int(readPiece(datagrams.at(0)).Index), 0);
    QCOMPARE(int(readPiece(datagrams.at(1)).Index), 5);
    QCOMPARE(datagrams.at(1), packet.GetPieces(1, 100, {}, 100).at(5));
}

void tst_Packets::pieceCountBeyondHeaderIsRefused()
{
    const packetUdp packet(4, 0, 1, 1, payloadCompressingTo(65536));
    QVERIFY(packet.GetPieces(1, 100, {}, 1).isEmpty());
    QVERIFY(packet.GetPieces(1, 100, {0}, 1).isEmpty());
    QVERIFY(packetUdp(4, 0, 1, 1, "x").GetPieces(1, 100, {}, 0).isEmpty());
    QCOMPARE(packet.GetPieces(1, 100, {}, 2).size(), 32768);
}

void tst_Packets::headerSurvivesWireAndQueue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("subcode");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("id");

    QTest::newRow("request") << 4 << 0 << 1 << 7;
    QTest::newRow("failure answer") << -100 << 0 << 255 << 255;
    QTest::newRow("relayed from the Manager") << 106 << -103 << 128 << 0;
    QTest::newRow("resend request") << 99 << 107 << 0 << 1;
}

void tst_Packets::headerSurvivesWireAndQueue()
{
    QFETCH(int, code);
    QFETCH(int, subcode);
    QFETCH(int, number);
    QFETCH(int, id);
    const QByteArray payload("R\xc3\xa9ponse||1");

    const packetUdp sent(qint8(code), qint8(subcode), quint8(number), quint8(id), payload);
    QByteArray datagram = sent.GetPieces(1, 100, {}, 1000).first();
    QCOMPARE(datagram.left(3), QByteArray("TIR"));
    QCOMPARE(datagram.at(3), char(number));
    QCOMPARE(datagram.at(4), char(code));
    QCOMPARE(datagram.at(5), char(subcode));
    QCOMPARE(datagram.at(6), '\0');
    QCOMPARE(datagram.at(7), char(id));

    // A foreign magic read from the wire is kept, through a copy and a queued call.
    datagram[0] = 'X';
    datagram[6] = 9;
    udpFragment piece;
    QCOMPARE(udpFragment::Read(datagram, &piece), udpFragment::Error::BadMagic);
    packetUdp received = piece.Header;
    received.Payload = payload;
    kept = packetUdp();
    QVERIFY(
        QMetaObject::invokeMethod(this, "keep", Qt::QueuedConnection, Q_ARG(packetUdp, received)));
    QTRY_COMPARE(kept.Payload, payload);
    QCOMPARE(kept.Magic[0], qint8('X'));
    QCOMPARE(kept.Magic[1], qint8('I'));
    QCOMPARE(kept.Magic[2], qint8('R'));
    QCOMPARE(int(kept.Code), code);
    QCOMPARE(int(kept.Subcode), subcode);
    QCOMPARE(int(kept.Reserved), 9);
    QCOMPARE(int(kept.Number), number);
    QCOMPARE(int(kept.Id), id);
    QCOMPARE(int(kept.EffectiveCode()), code == 106 ? subcode : code);

    // A TCP frame carries the same header; writers always write the constant magic.
    packetTcp frame(qint8(code), qint8(subcode), quint8(number), quint8(id), payload);
    frame.Magic[0] = 'X';
    QBuffer buffer;
    buffer.setData(frameBytes(frame));
    buffer.open(QIODevice::ReadOnly);
    tcpFrameReader reader;
    packetTcp read;
    QCOMPARE(reader.Read(&buffer, &read), tcpFrameReader::Status::FrameRead);
    QVERIFY(read.HasMagic());
    const packetUdp converted(read);
    QCOMPARE(int(converted.Code), code);
    QCOMPARE(int(converted.Subcode), subcode);
    QCOMPARE(int(converted.Reserved), 0);
    QCOMPARE(int(converted.Number), number);
    QCOMPARE(int(converted.Id), id);
    QCOMPARE(converted.Payload, payload);
}

void tst_Packets::frameLengthAndRoundTrip()
{
    for (const QByteArray &payload :
         {QByteArray(), QByteArray("105"), payloadCompressingTo(5000)}) {
        const QByteArray frame = frameBytes(packetTcp(9, 42, payload));
        const int compressedSize = packetUdp::Compress(payload).size();
        QCOMPARE(qFromBigEndian<qint32>(frame.constData()), 12 + compressedSize);
        QCOMPARE(frame.size(), 4 + 12 + compressedSize);
        QCOMPARE(qFromBigEndian<quint32>(frame.constData() + 12), quint32(compressedSize));
    }
}

void tst_Packets::frameArrivesInParts()
{
    const QByteArray frame = frameBytes(packetTcp(4, 3, "list||page"));
    const qint32 length = qFromBigEndian<qint32>(frame.constData());
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    tcpFrameReader reader;
    packetTcp read;

    buffer.buffer().append(frame.left(3));
    QCOMPARE(reader.Read(&buffer, &read), tcpFrameReader::Status::NeedMore);
    QCOMPARE(reader.PendingLength(), 0);
    buffer.buffer().append(frame.mid(3, 1));
    QCOMPARE(reader.Read(&buffer, &read), tcpFrameReader::Status::NeedMore);
    QCOMPARE(reader.PendingLength(), length);
    buffer.buffer().append(frame.mid(4, length - 1));
    QCOMPARE(reader.Read(&buffer, &read), tcpFrameReader::Status::NeedMore);
    QCOMPARE(reader.PendingLength(), length);
    buffer.buffer().append(frame.right(1));
    QCOMPARE(reader.Read(&buffer, &read), tcpFrameReader::Status::FrameRead);
    QCOMPARE(reader.PendingLength(), 0);
    QCOMPARE(read.Payload, QByteArray("list||page"));
    QCOMPARE(int(read.Number), 3);
}

void tst_Packets::framesBackToBack()
{
    packetTcp foreign(110, 5, "110");
    QByteArray foreignFrame = frameBytes(foreign);
    foreignFrame[4] = 'Q';
    QBuffer buffer;
    buffer.setData(frameBytes(packetTcp(110, 5, "110")) + foreignFrame +
                   frameBytes(packetTcp(4, 5, "answer")));
    buffer.open(QIODevice::ReadOnly);
    tcpFrameReader reader;
    QList<packetTcp *> read;
    for (int i = 0; i < 3; ++i) {
        auto *packet = new packetTcp(&buffer);
        QCOMPARE(reader.Read(&buffer, packet), tcpFrameReader::Status::FrameRead);
        read.append(packet);
    }
    packetTcp none;
    QCOMPARE(reader.Read(&buffer, &none), tcpFrameReader::Status::NeedMore);
    QCOMPARE(int(read.at(0)->Code), 110);
    QVERIFY(!read.at(1)->HasMagic());
    QCOMPARE(read.at(2)->Payload, QByteArray("answer"));
}

void tst_Packets::badFramesBreakTheStream_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = frameBytes(packetTcp(4, 1, "text"));
    const QByteArray body = good.mid(4);
    QTest::newRow("negative length") << lengthField(-1) + body;
    QTest::newRow("zero length") << lengthField(0);
    QTest::newRow("shorter than a header") << lengthField(11) + body.left(11);
    QTest::newRow("longer than any frame") << lengthField(packetTcp::MaxFrameLength + 1) + body;
    QTest::newRow("largest length") << lengthField(0x7fffffff) + body;

    QByteArray countMismatch = good;
    qToBigEndian<quint32>(quint32(body.size() - 12 + 1), countMismatch.data() + 12);
    QTest::newRow("byte count beyond the frame") << countMismatch;

    QByteArray trailing = lengthField(body.size() + 2) + body + QByteArray(2, 'x');
    QTest::newRow("bytes after the payload") << trailing;

    QByteArray corrupt = good;
    corrupt[corrupt.size() - 3] = char(corrupt.at(corrupt.size() - 3) ^ 0x55);
    QTest::newRow("payload that does not unpack") << corrupt;
}

void tst_Packets::badFramesBreakTheStream()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    tcpFrameReader reader;
    packetTcp read;
    QCOMPARE(reader.Read(&buffer, &read), tcpFrameReader::Status::Broken);
}

void tst_Packets::uncompressRefusesBadData_data()
{
    QTest::addColumn<QByteArray>("compressed");
    QTest::addColumn<bool>("ok");

    QTest::newRow("empty payload") << QByteArray(4, '\0') << true;
    QTest::newRow("text") << packetUdp::Compress("abc") << true;
    QTest::newRow("too short") << QByteArray(3, '\0') << false;
    QByteArray huge = packetUdp::Compress(QByteArray(1000, 'a'));
    qToBigEndian<quint32>(quint32(packetUdp::MaxPayloadSize) + 1, huge.data());
    QTest::newRow("declares more than the bound") << huge << false;
    QByteArray wrongSize = packetUdp::Compress(QByteArray(1000, 'a'));
    qToBigEndian<quint32>(999, wrongSize.data());
    QTest::newRow("declares another size") << wrongSize << false;
    QTest::newRow("not zlib") << QByteArray("\0\0\0\x05garbage", 11) << false;
}

void tst_Packets::uncompressRefusesBadData()
{
    QFETCH(QByteArray, compressed);
    QFETCH(bool, ok);
    QByteArray payload("left over");
    QCOMPARE(packetUdp::Uncompress(compressed, &payload), ok);
    if (!ok)
        QVERIFY(payload.isEmpty());
}

void tst_Packets::assemblerJoinsPieces()
{
    const QByteArray payload = payloadCompressingTo(450);
    const QList<QByteArray> datagrams = packetUdp(4, 0, 9, 2, payload).GetPieces(1, 100, {}, 100);
    QCOMPARE(datagrams.size(), 5);
    packetAssembler assembler;
    packetUdp packet;
    for (int index : {4, 1, 1, 0, 3}) {
        QCOMPARE(assembler.Add(readPiece(datagrams.at(index)), &packet),
                 packetAssembler::Result::Incomplete);
    }
    QCOMPARE(assembler.Received(), 4);
    QCOMPARE(assembler.Missing(), QList<quint16>{2});
    QCOMPARE(int(assembler.Code()), 4);
    QCOMPARE(int(assembler.Number()), 9);
    QCOMPARE(assembler.Add(readPiece(datagrams.at(2)), &packet), packetAssembler::Result::Complete);
    QCOMPARE(packet.Payload, payload);
    QCOMPARE(int(packet.Number), 9);
    QCOMPARE(int(packet.Id), 2);
    QVERIFY(assembler.IsEmpty());
}

void tst_Packets::assemblerStartsAfreshForAnotherPacket()
{
    const QByteArray first = payloadCompressingTo(300);
    const QByteArray second = payloadCompressingTo(350);
    const QList<QByteArray> stale = packetUdp(4, 0, 9, 2, first).GetPieces(1, 100, {}, 100);
    const QList<QByteArray> fresh = packetUdp(4, 0, 10, 2, second).GetPieces(1, 100, {}, 100);
    const QList<QByteArray> otherCode = packetUdp(6, 0, 10, 2, second).GetPieces(1, 100, {}, 100);
    packetAssembler assembler;
    packetUdp packet;
    assembler.Add(readPiece(stale.at(0)), &packet);
    assembler.Add(readPiece(stale.at(1)), &packet);
    // Another number, then another code: each discards what was collected.
    assembler.Add(readPiece(fresh.at(0)), &packet);
    QCOMPARE(assembler.Received(), 1);
    QCOMPARE(assembler.Count(), 4);
    assembler.Add(readPiece(otherCode.at(1)), &packet);
    QCOMPARE(assembler.Received(), 1);
    QCOMPARE(int(assembler.Code()), 6);
    for (const QByteArray &datagram : fresh)
        assembler.Add(readPiece(datagram), &packet);
    QCOMPARE(packet.Payload, second);
    QCOMPARE(int(packet.Number), 10);
    QCOMPARE(int(packet.Code), 4);
}

void tst_Packets::assemblerRefusesCorruptPacket()
{
    QList<QByteArray> datagrams =
        packetUdp(4, 0, 9, 2, payloadCompressingTo(250)).GetPieces(1, 100, {}, 100);
    QByteArray &middle = datagrams[1];
    middle[30] = char(middle.at(30) ^ 0x5a);
    packetAssembler assembler;
    packetUdp packet;
    packetAssembler::Result result = packetAssembler::Result::Incomplete;
    for (const QByteArray &datagram : qAsConst(datagrams))
        result = assembler.Add(readPiece(datagram), &packet);
    QCOMPARE(result, packetAssembler::Result::Refused);
    QVERIFY(assembler.IsEmpty());
}

void tst_Packets::assemblersKeepOnePacketPerNumber()
{
    const QByteArray answerText = payloadCompressingTo(300);
    const QByteArray noticeText = payloadCompressingTo(250);
    const QList<QByteArray> answer = packetUdp(4, 0, 9, 2, answerText).GetPieces(1, 100, {}, 100);
    const QList<QByteArray> notice = packetUdp(37, 0, 0, 2, noticeText).GetPieces(1, 100, {}, 100);
    packetAssemblers assemblies;
    packetUdp packet;
    using Result = packetAssemblers::Result;

    // A notice's pieces between an answer's leave both collections whole.
    QCOMPARE(assemblies.Add(readPiece(answer.at(0)), &packet), Result::Incomplete);
    QCOMPARE(assemblies.Add(readPiece(notice.at(0)), &packet), Result::Incomplete);
    QCOMPARE(assemblies.Add(readPiece(answer.at(1)), &packet), Result::Incomplete);
    QCOMPARE(assemblies.Unfinished(9)->Number(), quint8(9));
    for (int i = 1; i < notice.size() - 1; ++i)
        QCOMPARE(assemblies.Add(readPiece(notice.at(i)), &packet), Result::Incomplete);
    QCOMPARE(assemblies.Add(readPiece(notice.last()), &packet), Result::Complete);
    QCOMPARE(packet.Payload, noticeText);
    for (int i = 2; i < answer.size() - 1; ++i)
        QCOMPARE(assemblies.Add(readPiece(answer.at(i)), &packet), Result::Incomplete);
    QCOMPARE(assemblies.Add(readPiece(answer.last()), &packet), Result::Complete);
    QCOMPARE(packet.Payload, answerText);
    QCOMPARE(assemblies.Unfinished(9), nullptr);

    // A late copy of the answer's pieces starts nothing; a notice may come again.
    QCOMPARE(assemblies.Add(readPiece(answer.at(1)), &packet), Result::Duplicate);
    QCOMPARE(assemblies.Unfinished(9), nullptr);
    for (int i = 0; i < notice.size() - 1; ++i)
        QCOMPARE(assemblies.Add(readPiece(notice.at(i)), &packet), Result::Incomplete);
    QCOMPARE(assemblies.Add(readPiece(notice.last()), &packet), Result::Complete);

    // Once the number is taken again, the same packet is a new answer.
    assemblies.Forget(9);
    QCOMPARE(assemblies.Add(readPiece(answer.at(0)), &packet), Result::Incomplete);
    // A number no answer can come under any more is dropped.
    assemblies.KeepOnly(10);
    QCOMPARE(assemblies.Find(9), nullptr);
    QVERIFY(assemblies.Find(0));
}

void tst_Packets::fileFrameInParts()
{
    const QByteArray payload("{\"fn\":\"a.pdf\"}");
    const QByteArray frame = fileFrame::Make(payload);
    QCOMPARE(frame.size(), payload.size() + 12);
    QCOMPARE(qFromBigEndian<qint64>(frame.constData()), qint64(payload.size()));
    QCOMPARE(qFromBigEndian<quint32>(frame.constData() + 8), quint32(payload.size()));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    fileFrame reader;
    QByteArray read;
    // The size alone, then the rest in three parts, then a second frame behind it.
    buffer.buffer().append(frame.left(8));
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::NeedMore);
    QCOMPARE(reader.PendingSize(), qint64(payload.size()));
    buffer.buffer().append(frame.mid(8, 3));
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::NeedMore);
    buffer.buffer().append(frame.mid(11, 5));
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::NeedMore);
    buffer.buffer().append(frame.mid(16) + fileFrame::Make("{}"));
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::FrameRead);
    QCOMPARE(read, payload);
    QCOMPARE(reader.PendingSize(), qint64(-1));
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::FrameRead);
    QCOMPARE(read, QByteArray("{}"));
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::NeedMore);
}

void tst_Packets::badFileFramesBreakTheStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    auto head = [](qint64 size, quint32 length) {
        QByteArray bytes(12, Qt::Uninitialized);
        qToBigEndian<qint64>(size, bytes.data());
        qToBigEndian<quint32>(length, bytes.data() + 8);
        return bytes;
    };
    QTest::newRow("negative size") << head(-5, 0).left(8);
    QTest::newRow("2^40 bytes") << head(qint64(1) << 40, 0).left(8);
    QTest::newRow("beyond the maximum") << head(fileFrame::MaxPayload + 1, 0).left(8);
    QTest::newRow("100 MiB, more than any file's answer") << head(qint64(100) << 20, 0).left(8);
    QTest::newRow("length word differs") << head(2, 3) + QByteArray("{}");
}

// The answer of the largest file the program attaches, in base64 with its keys, is awaited.
void tst_Packets::largestFileAnswerIsAwaited()
{
    const qint64 size = (fileFrame::MaxFile + 2) / 3 * 4 + 200;
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian<qint64>(size, bytes.data());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    fileFrame reader;
    QByteArray read;
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::NeedMore);
    QCOMPARE(reader.PendingSize(), size);
}

void tst_Packets::badFileFramesBreakTheStream()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    fileFrame reader;
    QByteArray read;
    QCOMPARE(reader.Read(&buffer, &read), fileFrame::Status::Broken);
}

QTEST_GUILESS_MAIN(tst_Packets)
#include "tst_packets.moc"
