// A page for the drawing figure only: the order-line table on its own,
// with its import dialog, and nothing that calls the cloud.
import { createApp, h, ref } from 'vue';
import ArcoVue from '@arco-design/web-vue';
import '@arco-design/web-vue/dist/arco.css';
import { pinia } from '@/stores';
import PvOrdersGoodsTable from '@/components/PvOrdersGoodsTable/index.vue';

const App = {
  provide: { 'theme-table-columns': ref([]) },
  render: () => h(PvOrdersGoodsTable),
};

createApp(App).use(pinia).use(ArcoVue).mount('#app');
