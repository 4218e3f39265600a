#include "network/packetassembler.h"

#include "network/udpfragment.h"

packetAssembler::Result packetAssembler::Add(const udpFragment &piece, packetUdp *packet)
{
    if (piece.Count == 0 || piece.Index >= piece.Count || piece.Bytes.isEmpty())
        return Result::Refused;
    const packetUdp &header = piece.Header;
    if (m_received > 0 && (header.Code != m_code || header.Subcode != m_subcode ||
                           header.Number != m_number || piece.Count != m_pieces.size()))
        Reset();
    if (m_received == 0) {
        m_pieces = QVector<QByteArray>(piece.Count);
        m_code = header.Code;
        m_subcode = header.Subcode;
        m_number = header.Number;
    }
    QByteArray &slot = m_pieces[piece.Index];
    if (slot.isNull())
        ++m_received;
    m_bytes += piece.Bytes.size() - slot.size();
    slot = piece.Bytes;
    if (m_bytes > packetUdp::MaxWireSize) {
        Reset();
        return Result::Refused;
    }
    if (m_received < m_pieces.size())
        return Result::Incomplete;

    QByteArray compressed;
    compressed.reserve(int(m_bytes));
    for (const QByteArray &bytes : qAsConst(m_pieces))
        compressed.append(bytes);
    Reset();
    *packet = header;
    return packetUdp::Uncompress(compressed, &packet->Payload) ? Result::Complete : Result::Refused;
}

void packetAssembler::Reset()
{
    m_pieces.clear();
    m_received = 0;
    m_bytes = 0;
}

QList<quint16> packetAssembler::Missing() const
{
    QList<quint16> missing;
    for (int i = 0; i < m_pieces.size(); ++i) {
        if (m_pieces.at(i).isNull())
            missing.append(quint16(i));
    }
    return missing;
}
