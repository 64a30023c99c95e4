package com.quill.host;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * The stand-in store's own book, kept as a real store keeps it: apart from the game's files and
 * surviving the app. A purchase is written here when the store charges it (before its result is
 * sent to the game) and crossed off once the game's onBuy has returned, which is when the game
 * has taken it over (it writes the purchase down before returning). Whatever is still on the
 * book when the app starts again (it was killed between the charge and that return) is handed
 * to the game again through onBuy, a few frames after the launch, the way a real store delivers
 * the purchases an app has not taken.
 *
 * The book is one JSON object {"sold": N, "orders": [order ids ever sold], "undelivered":
 * [{"data": record, "signature": S}]}, rewritten whole through a temp file, forced to disk and
 * renamed, so a kill leaves the old book or the new one. Without a file (no storage) it lives in
 * memory only. The order number follows "sold", so order ids stay unique from run to run.
 */
final class Store {
    private static File file;
    private static long sold;
    private static List<Object> orders = new ArrayList<>();
    private static List<Object> undelivered = new ArrayList<>();

    private Store() {}

    /** Reads the book (null: in memory, empty). A book that cannot be read is logged and started anew. */
    static synchronized void open(File book) {
        file = book;
        sold = 0;
        orders = new ArrayList<>();
        undelivered = new ArrayList<>();
        if (book == null || !book.isFile()) return;
        try {
            Map<String, Object> m = Json.asMap(Json.parse(new String(Files.readAllBytes(book.toPath()), StandardCharsets.UTF_8)));
            if (m == null) throw new IllegalArgumentException("not an object");
            sold = (long) Json.num(m, "sold", 0);
            List<Object> o = Json.asList(m.get("orders"));
            List<Object> u = Json.asList(m.get("undelivered"));
            if (o != null) orders = new ArrayList<>(o);
            if (u != null) undelivered = new ArrayList<>(u);
        } catch (IOException | IllegalArgumentException e) {
            HostLog.event(Json.obj("ev", "store", "error", "the store's book cannot be read: " + e.getMessage()));
        }
    }

    /** Charges a purchase of the product: its record (the purchase data) goes on the book first. */
    static synchronized String charge(String product) {
        long n = ++sold;
        String order = "order-buy-" + n;
        Map<String, Object> data = Json.obj("orderId", order, "productId", product, "purchaseState", 0L,
                                            "purchaseToken", "purchase-token-" + n);
        String record = Json.write(data);
        orders.add(order);
        undelivered.add(Json.obj("data", record, "signature", Scenario.storeSignature(record)));
        save();
        return record;
    }

    /** The game's onBuy for that record has returned: the purchase is handed over. */
    static synchronized void delivered(String record) {
        boolean changed = false;
        for (int i = undelivered.size() - 1; i >= 0; i--) {
            Map<String, Object> e = Json.asMap(undelivered.get(i));
            if (e != null && record.equals(Json.str(e, "data", null))) {
                undelivered.remove(i);
                changed = true;
            }
        }
        if (changed) save();
    }

    /** The purchases left on the book, as onBuy argument lists [0, 0, data, signature]. */
    static synchronized List<List<Object>> undeliveredResults() {
        List<List<Object>> out = new ArrayList<>();
        for (Object o : undelivered) {
            Map<String, Object> e = Json.asMap(o);
            if (e == null) continue;
            List<Object> args = new ArrayList<>();
            args.add(0L);
            args.add(0L);
            args.add(Json.str(e, "data", ""));
            args.add(Json.str(e, "signature", ""));
            out.add(args);
        }
        return out;
    }

    private static void save() {
        if (file == null) return;
        Map<String, Object> m = Json.obj("sold", sold, "orders", orders, "undelivered", undelivered);
        File temp = new File(file.getPath() + ".tmp");
        try {
            try (FileOutputStream out = new FileOutputStream(temp)) {
                out.write(Json.write(m).getBytes(StandardCharsets.UTF_8));
                out.getFD().sync();
            }
            Files.move(temp.toPath(), file.toPath(), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            HostLog.event(Json.obj("ev", "store", "error", "the store's book cannot be written: " + e.getMessage()));
        }
    }
}
