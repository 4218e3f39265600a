#include "network/packetassemblers.h"

#include "network/udpfragment.h"

packetAssemblers::Result packetAssemblers::Add(const udpFragment &piece, packetUdp *packet)
{
    const packetUdp &header = piece.Header;
    Entry &entry = m_entries[header.Number];
    if (entry.completed && entry.code == header.Code && entry.subcode == header.Subcode &&
        entry.count == piece.Count)
        return Result::Duplicate;
    switch (entry.assembler.Add(piece, packet)) {
    case packetAssembler::Result::Incomplete:
        return Result::Incomplete;
    case packetAssembler::Result::Refused:
        return Result::Refused;
    case packetAssembler::Result::Complete:
        break;
    }
    // Packets of no request (number 0) may well repeat themselves.
    entry.completed = header.Number != 0;
    entry.code = header.Code;
    entry.subcode = header.Subcode;
    entry.count = piece.Count;
    return Result::Complete;
}

void packetAssemblers::Forget(quint8 number)
{
    m_entries.remove(number);
}

void packetAssemblers::KeepOnly(quint8 awaited)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it.key() == 0 || it.key() == awaited)
            ++it;
        else
            it = m_entries.erase(it);
    }
}

void packetAssemblers::KeepOnly(const QList<quint8> &awaited)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it.key() == 0 || awaited.contains(it.key()))
            ++it;
        else
            it = m_entries.erase(it);
    }
}

const packetAssembler *packetAssemblers::Find(quint8 number) const
{
    const auto it = m_entries.constFind(number);
    return it == m_entries.cend() ? nullptr : &it->assembler;
}

const packetAssembler *packetAssemblers::Unfinished(quint8 awaited) const
{
    const packetAssembler *awaitedOne = Find(awaited);
    if (awaitedOne && !awaitedOne->IsEmpty())
        return awaitedOne;
    for (const Entry &entry : m_entries) {
        if (!entry.assembler.IsEmpty())
            return &entry.assembler;
    }
    return nullptr;
}
