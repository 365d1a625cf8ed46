-- The delivered database of the purchase-sales-stock system: 18 tables, columns in stored order.
-- Readers address most tables by column position, so the order of every column below is binding.
-- Texts compare without regard to letter case; numbers are double precision.
-- The program never creates tables: tools/make_database builds a new file from this script.

CREATE TABLE dm_yplb (
    lbbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    lbmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_dw (
    dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_yp (
    ypbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ypmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ypjm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    lbbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    gg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    fac_name TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pzwh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    inj REAL NOT NULL DEFAULT 0,
    yshj REAL NOT NULL DEFAULT 0,
    kcsx REAL NOT NULL DEFAULT 0,
    kcxx REAL NOT NULL DEFAULT 0,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE gy (
    gybh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    gymc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    gyjm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    fax TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    addr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yzbm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    lxr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    shjhm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    email TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    wz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bank TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bank_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE kh (
    khbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    dajl REAL NOT NULL DEFAULT 0,
    tel TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    fax TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    addr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yzbm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    lxr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    shjhm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    email TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    wz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bank TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bank_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_ywy (
    ywybh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ywymc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    xb TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tel TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    addr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_ck (
    ckbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ckmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_inh (
    inhbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    in_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    gybh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ywybh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ypbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pi_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yx_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    in_danj REAL NOT NULL DEFAULT 0,
    in_sl REAL NOT NULL DEFAULT 0,
    yshj REAL NOT NULL DEFAULT 0,
    ckbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yshouzl TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    user_id TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_outh (
    outhbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    xsh_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    khbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ywybh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ypbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pi_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yx_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    xsh_danj REAL NOT NULL DEFAULT 0,
    sl REAL NOT NULL DEFAULT 0,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    in_danj REAL NOT NULL DEFAULT 0,
    yshj REAL NOT NULL DEFAULT 0,
    ckbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    user_id TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_kucun (
    ypbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pi_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yx_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    in_danj REAL NOT NULL DEFAULT 0,
    sl REAL NOT NULL DEFAULT 0,
    yshj REAL NOT NULL DEFAULT 0,
    ckbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE kucuntj (
    tj_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ypbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pi_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yx_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    in_danj REAL NOT NULL DEFAULT 0,
    yshj REAL NOT NULL DEFAULT 0,
    xyshj REAL NOT NULL DEFAULT 0,
    ckbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_kucuntsh (
    tsh_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ypbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pi_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yx_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    in_danj REAL NOT NULL DEFAULT 0,
    sl REAL NOT NULL DEFAULT 0,
    xsl REAL NOT NULL DEFAULT 0,
    yshj REAL NOT NULL DEFAULT 0,
    ckbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_ypbx (
    bx_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ypbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pi_no TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yx_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    yshj REAL NOT NULL DEFAULT 0,
    ckbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    in_danj REAL NOT NULL DEFAULT 0,
    sl REAL NOT NULL DEFAULT 0,
    bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE dm_ltfy (
    lt_date TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    i_zke REAL NOT NULL DEFAULT 0,
    yt TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE info (
    user_id TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    user_password TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    menuxgmm REAL NOT NULL DEFAULT 0,
    menuaddyh REAL NOT NULL DEFAULT 0,
    menutjyh REAL NOT NULL DEFAULT 0,
    menubfxj REAL NOT NULL DEFAULT 0,
    menuffxj REAL NOT NULL DEFAULT 0,
    menubfm REAL NOT NULL DEFAULT 0,
    menudysz REAL NOT NULL DEFAULT 0,
    menujdysz REAL NOT NULL DEFAULT 0,
    menuxshisz REAL NOT NULL DEFAULT 0,
    menuyplb REAL NOT NULL DEFAULT 0,
    menujxlb REAL NOT NULL DEFAULT 0,
    menudw REAL NOT NULL DEFAULT 0,
    menuyp REAL NOT NULL DEFAULT 0,
    menugy REAL NOT NULL DEFAULT 0,
    menukh REAL NOT NULL DEFAULT 0,
    menuywy REAL NOT NULL DEFAULT 0,
    menuck REAL NOT NULL DEFAULT 0,
    menucgjh REAL NOT NULL DEFAULT 0,
    menuinh REAL NOT NULL DEFAULT 0,
    menuinhtd REAL NOT NULL DEFAULT 0,
    menucx REAL NOT NULL DEFAULT 0,
    menutjcx REAL NOT NULL DEFAULT 0,
    menuouth REAL NOT NULL DEFAULT 0,
    menuxyexit REAL NOT NULL DEFAULT 0,
    menuouthsee REAL NOT NULL DEFAULT 0,
    menuouthtj REAL NOT NULL DEFAULT 0,
    menucax REAL NOT NULL DEFAULT 0,
    menukucun REAL NOT NULL DEFAULT 0,
    menutjls REAL NOT NULL DEFAULT 0,
    menutshls REAL NOT NULL DEFAULT 0,
    menukucunbj REAL NOT NULL DEFAULT 0,
    memuyxqbj REAL NOT NULL DEFAULT 0,
    memuct REAL NOT NULL DEFAULT 0,
    menubs REAL NOT NULL DEFAULT 0,
    menult REAL NOT NULL DEFAULT 0,
    menuhelp REAL NOT NULL DEFAULT 0,
    meunabout REAL NOT NULL DEFAULT 0
);
CREATE TABLE xtsz (
    xshbt TEXT COLLATE NOCASE,
    xshbz TEXT COLLATE NOCASE,
    xshdyshy TEXT COLLATE NOCASE,
    xshzddy REAL,
    intbt TEXT COLLATE NOCASE,
    intbz TEXT COLLATE NOCASE,
    intdyshy TEXT COLLATE NOCASE,
    intzddy REAL
);
CREATE TABLE outsz (
    pi_no_width REAL NOT NULL DEFAULT 0,
    yx_date_width REAL NOT NULL DEFAULT 0,
    fac_name_width REAL NOT NULL DEFAULT 0,
    pzwh_width REAL NOT NULL DEFAULT 0
);
CREATE TABLE ypdeta (
    alarm_days REAL NOT NULL DEFAULT 0
);

CREATE INDEX ix_dm_yplb_lbbh ON dm_yplb (lbbh);
CREATE INDEX ix_dm_dw_dw ON dm_dw (dw);
CREATE INDEX ix_dm_yp_ypbh ON dm_yp (ypbh);
CREATE INDEX ix_dm_yp_lbbh ON dm_yp (lbbh);
CREATE INDEX ix_dm_yp_ypjm ON dm_yp (ypjm);
CREATE INDEX ix_gy_gybh ON gy (gybh);
CREATE INDEX ix_kh_khbh ON kh (khbh);
CREATE INDEX ix_dm_ywy_ywybh ON dm_ywy (ywybh);
CREATE INDEX ix_dm_ck_ckbh ON dm_ck (ckbh);
-- The lines of a slip in slip order; with the date and the figures, the statistics by slip number
-- read their groups in order from this index alone.
CREATE INDEX ix_dm_inh_inhbh ON dm_inh (inhbh, ypbh, pi_no, yx_date, in_date, in_danj, in_sl);
-- The lines of a period as the statistics and the slip finder read them: dated, with every key they
-- group or list by and the figures they sum, so a period is one ordered pass over this index alone.
CREATE INDEX ix_dm_inh_in_date_lines ON dm_inh (in_date, ypbh, gybh, ywybh, ckbh, inhbh, user_id, in_danj, in_sl);
-- By device, newest slip last: also the purchase plan's look-up of each device's newest purchase.
CREATE INDEX ix_dm_inh_ypbh_inhbh ON dm_inh (ypbh, inhbh);
CREATE INDEX ix_dm_inh_gybh ON dm_inh (gybh);
CREATE INDEX ix_dm_inh_ywybh ON dm_inh (ywybh);
CREATE INDEX ix_dm_inh_ckbh ON dm_inh (ckbh);
CREATE INDEX ix_dm_outh_outhbh ON dm_outh (outhbh, ypbh, pi_no, yx_date, xsh_date, in_danj, xsh_danj, sl);
CREATE INDEX ix_dm_outh_xsh_date_lines ON dm_outh (xsh_date, ypbh, khbh, ywybh, ckbh, outhbh, user_id, in_danj,
                                                   xsh_danj, sl);
CREATE INDEX ix_dm_outh_ypbh ON dm_outh (ypbh);
CREATE INDEX ix_dm_outh_khbh ON dm_outh (khbh);
CREATE INDEX ix_dm_outh_ywybh ON dm_outh (ywybh);
CREATE INDEX ix_dm_outh_ckbh ON dm_outh (ckbh);
CREATE INDEX ix_dm_kucun_ypbh_key ON dm_kucun (ypbh, pi_no, yx_date, in_danj, yshj, ckbh);
CREATE INDEX ix_dm_kucun_ckbh ON dm_kucun (ckbh);
CREATE INDEX ix_kucuntj_tj_date ON kucuntj (tj_date);
CREATE INDEX ix_dm_kucuntsh_tsh_date ON dm_kucuntsh (tsh_date);
CREATE INDEX ix_dm_ypbx_ypbh ON dm_ypbx (ypbh);
CREATE INDEX ix_dm_ypbx_ckbh ON dm_ypbx (ckbh);
CREATE INDEX ix_dm_ltfy_lt_date ON dm_ltfy (lt_date);
CREATE INDEX ix_info_user_id ON info (user_id);
