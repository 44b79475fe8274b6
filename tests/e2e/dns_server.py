#!/usr/bin/python3
"""A DNS server for the end-to-end tests: chosen names, chosen addresses, chosen delays.

Usage: dns_server.py ADDRESS ZONE LOG

ZONE has one name a line: "NAME DELAY_MS [ADDRESS ...]". A listed name with
addresses is answered with those A records, in that order; a name listed
without addresses, or not listed, gets NXDOMAIN. Every question waits its
name's delay on a thread of its own, so a slow answer holds up no other.
LOG gets one line per question, "NAME TYPE TIME", as it arrives, TIME in
seconds since the epoch.
"""
import socket
import struct
import sys
import threading
import time

TYPE_A = 1
NAMES = {1: "A", 28: "AAAA"}


def read_zone(path):
    zone = {}
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if fields:
                zone[fields[0].lower().rstrip(".")] = (int(fields[1]) / 1000, fields[2:])
    return zone


def parse_question(packet):
    """The query id, its question as it stands in the packet, the name and the type."""
    labels, offset = [], 12
    while packet[offset]:
        length = packet[offset]
        labels.append(packet[offset + 1 : offset + 1 + length].decode("ascii", "replace"))
        offset += 1 + length
    offset += 1
    qtype, _ = struct.unpack("!HH", packet[offset : offset + 4])
    question = packet[12 : offset + 4]
    return packet[:2], question, ".".join(labels).lower(), qtype


def answer(query_id, question, qtype, addresses, known):
    rcode = 0 if known else 3  # NXDOMAIN
    records = [a for a in addresses if qtype == TYPE_A]
    header = query_id + struct.pack("!HHHHH", 0x8180 | rcode, 1, len(records), 0, 0)
    body = b"".join(
        b"\xc0\x0c" + struct.pack("!HHIH", TYPE_A, 1, 60, 4) + socket.inet_aton(a) for a in records
    )
    return header + question + body


def main():
    address, zone_path, log_path = sys.argv[1:4]
    zone = read_zone(zone_path)
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.bind((address, 53))
    log = open(log_path, "a", buffering=1)
    print("ready", flush=True)
    while True:
        packet, client = server.recvfrom(512)
        try:
            query_id, question, name, qtype = parse_question(packet)
        except (IndexError, struct.error):
            continue
        log.write(f"{name} {NAMES.get(qtype, qtype)} {time.time():.3f}\n")
        delay, addresses = zone.get(name, (0, []))
        reply = answer(query_id, question, qtype, addresses, bool(addresses))
        threading.Timer(delay, server.sendto, (reply, client)).start()


if __name__ == "__main__":
    main()
